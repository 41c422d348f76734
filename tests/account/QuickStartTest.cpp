/*
 * Runs the quick-start command, which opens an unsaved work unit, and checks the document, the
 * messages pushed to the page and the conditions under which the command is offered. The failure
 * cases are arranged before the command runs, by a commit made to fail or a user without quota.
 * The last test goes on from a quick-started document to saving it as a file.
 */
#include "support/AddinTest.h"

#include <tund/DebugMode.h>
#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskCollaborationUtils.h>

using namespace support;
using namespace testing;

namespace {

constexpr wchar_t Command[] = L"QuickStartCollaborationProjectCommand";

using QuickStart = AddinTest;

} // namespace

TEST_F(QuickStart, OpensAnUnsavedWorkUnitWithItsSettings)
{
    Run(Command);

    EXPECT_EQ(Document().GetName(), L"未命名工作单元");
    EXPECT_TRUE(vesk::VeskCollaborationUtils::IsNewDataset(&Document()));
    EXPECT_EQ(tund::UiDocumentViewUtils::GetCurrentDocument(), &Document());
    EXPECT_THAT(vesk::SpecialtySettings::Read(&Document()).systemTypes, Not(IsEmpty()));
    // Loading the settings must leave nothing that the user could undo.
    EXPECT_THAT(Document().GetUndoNames(), IsEmpty());

    const QString id = QString::fromStdWString(tund::IDatasetManager::Get()->GetDataset(&Document())->GetId());
    EXPECT_THAT(page.Pushed("openinglatelyworkunit"), ElementsAre(QJsonObject{{"projectid", ""}, {"datasetid", id}}));
    EXPECT_THAT(page.Pushed("openedlatelyworkunit"),
                ElementsAre(QJsonObject{{"projectid", ""}, {"datasetid", id}, {"status", "success"}}));
    // Once a document is open, the command is no longer offered.
    EXPECT_FALSE(IsOffered(Command));
}

TEST_F(QuickStart, AFailedRunDoesNotReportSuccess)
{
    // Has to be set before the run, whose commit of this name then fails. The opening message has
    // already gone out by then, so one push is expected there and none for opened.
    tund::IUserTransaction::FailCommitsNamed(L"加载专业设置");
    Run(Command);

    EXPECT_THAT(page.Pushed("openinglatelyworkunit"), SizeIs(1));
    EXPECT_THAT(page.Pushed("openedlatelyworkunit"), IsEmpty());
    EXPECT_THAT(record.warnings, Contains("CommitAndResetHistory失败"));
}

TEST_F(QuickStart, CreatesNothingWithoutQuota)
{
    rox::admin::User user = rox::admin::GetUser(demo::Designer1);
    // With a limit of zero the command stops at a prompt, and cancelling that leaves no document
    // behind.
    user.projectLimit = 0;
    rox::admin::UpdateUser(user);

    prompts.Expect("注意").Press("取消");
    Run(Command);
    EXPECT_FALSE(HasDocument());
}

TEST_F(QuickStart, IsOfferedByTheAccountsType)
{
    EXPECT_TRUE(IsOffered(Command));
    LogIn(demo::Designer2);
    EXPECT_FALSE(IsOffered(Command));

    // The debug switch brings the command back for an account whose type does not get it.
    tund::DebugModeManager::Singleton().SetDebugMode(L"displayQuickStartButton", true);
    EXPECT_TRUE(IsOffered(Command));
}

TEST_F(QuickStart, SaveAsWritesAFileThroughTheHost)
{
    // Without a document the command only warns, so no file prompt is queued for it.
    Run(L"veskCollaborationSaveAsFileCommand");
    EXPECT_THAT(record.warnings, Contains("需要在文档环境操作。"));

    Run(Command);
    AddComponent(Document(), L"新水管");
    const QString path = Sandbox::Path("副本.vesk");
    prompts.Expect("另存").Choose(path);
    Run(L"veskCollaborationSaveAsFileCommand");

    // Reading the file back and finding the added component shows that the content was written,
    // not just an empty file.
    const auto copy = tund::IDocument::FromFile(path.toStdWString());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(FindByName(*copy, L"新水管"));
}
