/*
 * Covers both ends of a template's life: submitting the open document to a project, and starting
 * work units or local documents from the result. Submit fills in the dialog and waits for the
 * background jobs, so the tests can then examine the uploaded bytes, the files in the logs folder
 * and the messages shown. Failures are provoked through server faults and through a small disk
 * placed over the logs folder.
 */
#include "Forms.h"

#include <support/SmallDisk.h>

#include <rox/ICollaborationProjectManager.h>
#include <tund/FileSystem.h>
#include <tund/IDocumentManager.h>
#include <tund/IFamily.h>
#include <tund/LogManager.h>
#include <vesk/CollaborationProjectMapping.h>
#include <vesk/Component.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/OldConfigCategories.h>
#include <yel/ICoordinate.h>
#include <zelt/ZeltExtensionUtils.h>

#include <os/DiskSpace.h>

#include <QDir>
#include <QFile>

using namespace forms;
using namespace support;
using namespace testing;

namespace {

constexpr char Title[] = "提交为项目级样板";
constexpr char Announced[] = "数据处理完成，可在【协同面板】查看上传进度";

class Templates : public AddinTest
{
protected:
    void Submit(const QString& name)
    {
        // The answer to the dialog is prepared first, because the page's message is what opens it.
        prompts.Expect(Title).Do([=](QWidget& window) {
            Name(window).setText(name);
            EXPECT_TRUE(Press(window, "提交"));
        });
        EXPECT_EQ(page.Send("addtemplatefile", {{"projectid", demo::Project}}), "");
        ASSERT_TRUE(WaitForJobs());
    }

    static QStringList FilesInLogs()
    {
        // Hidden files have to be included, since a name such as ".._x.vesk" begins with a dot and
        // would otherwise be left out.
        return QDir(QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder()))
            .entryList({"*.vesk"}, QDir::Files | QDir::Hidden);
    }

    static std::int64_t ComponentIdOf(const wchar_t* family)
    {
        const auto* found = FindByName<tund::IFamily>(Document(), family);
        // Returns 0 when the family is missing; the tests use FindByName where absence itself is
        // the point.
        return found ? found->GetComponent().id : 0;
    }

    static void AddFamilies(tund::IDocument& document)
    {
        // The two families differ in what becomes of them in a document made from a template:
        // component 1001 is replaced by 57, while the family with 4242 is removed.
        document.CreateElement<tund::IFamily>(L"known", tund::IFamily::Component{1001, 1, L"Equipment"});
        document.CreateElement<tund::IFamily>(L"unknown", tund::IFamily::Component{4242, 1, L"Equipment"});
    }
};

} // namespace

TEST_F(Templates, ATemplateLosesItsTiesToTheProjectAndStartsANewWorkUnit)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    AddComponent(Document(), L"样板管段");
    AddFamilies(Document());
    // Elements in the categories of old configurations, which must not reach the template. Their
    // common name makes the later search for leftovers easy.
    for (const auto& category : {vesk::CollaborationFadeConfig::GetCategoryUid(),
                                 vesk::CollaborationProjectConfigs_Deprecated::GetCategoryUid()})
        Document().CreateElement<vesk::Component>(category, L"old", tund::Box3d());
    // Taken before submitting, so that the comparison afterwards shows that the open document was
    // not altered by the clean-up of the template.
    const QByteArray before = Document().ToBytes();
    // Drops the messages from opening the work unit, so that the checks below see those of the
    // submission.
    page.pushes.clear();

    Submit(" A ");
    EXPECT_THAT(record.notices, Contains(Announced));
    EXPECT_THAT(page.Pushed("uploadprogresslist"), Not(IsEmpty()));
    // The spaces around the typed name are gone from the file name.
    EXPECT_TRUE(page.pushes.join("").contains("A.vesk"));
    EXPECT_THAT(page.Pushed("workunitclosed"), IsEmpty());
    EXPECT_EQ(Document().ToBytes(), before);
    EXPECT_TRUE(Document().IsModified());
    // A document used in preparing the template must not remain open beside the user's own.
    EXPECT_THAT(tund::IDocumentManager::Get()->GetAllDocuments(), SizeIs(1));

    const rox::admin::Template stored = rox::admin::GetTemplates(demo::Project).back();
    EXPECT_EQ(stored.name, "A.vesk");
    const auto content = tund::IDocument::FromBytes(stored.bytes);
    EXPECT_FALSE(vesk::ICollaborationProjectConfigs::Get(content.get()) ||
                 vesk::CollaborationProjectMapping::Get(content.get()));
    EXPECT_THAT(yel::ICoordinate::GetCoordinates(content.get()), IsEmpty());
    EXPECT_FALSE(FindByName(*content, L"old"));

    prompts.Expect(Title).Do([](QWidget& window) {
        // The dialog suggests the name of the open work unit. A duplicate and a blank name are
        // then refused with the window still open, so one dialog can serve for all the attempts.
        EXPECT_EQ(Name(window).text(), "管道");
        Name(window).setText("A");
        ExpectRefusal(window, "提交", "存在重名样板，请修改");
        Name(window).setText(" ");
        ExpectRefusal(window, "提交", "请输入样板名称");
        EXPECT_TRUE(Press(window, "取消"));
    });
    page.Send("addtemplatefile", {{"projectid", demo::Project}});
    // The refused and cancelled attempts have written no file; the one from the first submission
    // is still there.
    EXPECT_THAT(FilesInLogs(), ElementsAre("A.vesk"));

    const QString fresh =
        rox::admin::AddWorkUnit({{}, "新单元", demo::MepTeam, demo::Designer1, demo::Building1, "机电", {}, stored.id});
    // Both answers are queued before Open, because the current document still has unsaved changes
    // and the new one brings grids along.
    prompts.Expect("切换工作单元提示").Press("直接切换");
    prompts.Expect("本地未提交轴线与云端轴线重名").Press("确定"); // A template keeps its grids.
    ASSERT_EQ(page.Open(fresh), replies::Ok);
    EXPECT_TRUE(FindByName(Document(), L"样板管段"));
    // The families are updated when the work unit starts from the template, not when the template
    // is uploaded to it by hand.
    EXPECT_EQ(ComponentIdOf(L"known"), 57);
    EXPECT_FALSE(FindByName(Document(), L"unknown"));
}

TEST_F(Templates, TheNameCannotLeadOutOfTheLogsFolder)
{
    Run(L"NewLocalDocumentCommand");
    Submit("../x");
    Submit("..\\x");

    // Both separators become underscores, so "../x" and "..\x" map to the same file name and the
    // second gets "(2)". The server still receives the names as they were typed.
    EXPECT_THAT(FilesInLogs(), UnorderedElementsAre(".._x.vesk", ".._x(2).vesk"));
    QStringList names;
    for (const rox::admin::Template& stored : rox::admin::GetTemplates(demo::Project))
        names.append(stored.name);
    EXPECT_THAT(names, IsSupersetOf({"../x.vesk", "..\\x.vesk"}));
}

TEST_F(Templates, ARefusedUploadIsNotAnnounced)
{
    Run(L"NewLocalDocumentCommand");
    rox::Faults::FailOperation("UploadTemplate");
    Submit("A");

    EXPECT_THAT(record.notices, Not(Contains(Announced)));
    EXPECT_THAT(record.warnings, SizeIs(1));
    // The failed upload must not leave the application in silent mode, or later messages would be
    // suppressed.
    EXPECT_FALSE(zelt::ZeltExtensionUtils::isApplicationSilent());
}

// A faulty logs folder gave a debug warning only, and the person was told nothing.
TEST_F(Templates, ATemplateThatCannotBeWrittenIsToldWithTheDisksReason)
{
    const QString logs = QString::fromStdWString(tund::LogManager::Get()->GetLogsFolder());
    const QString path = logs + "/A.vesk";
    // Returns a bool instead of asserting, because gtest's fatal assertions work only in functions
    // that return void.
    const auto smallDisk = [&](std::optional<SmallDisk>& disk) {
        disk.emplace(logs, 1 << 20);
        return disk->Failure().isEmpty();
    };
    const auto fill = [&](std::optional<SmallDisk>& disk) {
        ASSERT_TRUE(smallDisk(disk) && disk->Fill()) << disk->Failure().toStdString();
        // With plenty of room reported, the failure comes from the write itself and not from a
        // check of free space beforehand.
        os::OverrideFreeDiskSpace(SmallDisk::UsualRoom); // Looked at before the disk filled.
    };
    const auto protect = [&](std::optional<SmallDisk>& disk) {
        ASSERT_TRUE(smallDisk(disk) && disk->MakeReadOnly()) << disk->Failure().toStdString();
    };
    // Needs no disk: a plain file takes the folder's place, so the folder can be neither used nor
    // created.
    const auto replaceByAFile = [&](std::optional<SmallDisk>&) {
        ASSERT_TRUE(QDir(logs).removeRecursively());
        QFile file(logs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const struct
    {
        const char* name;
        std::function<void(std::optional<SmallDisk>&)> cause;
        QString reason;
    } cases[] = {
        {"full", fill, "无法写入文件" + path + "：磁盘空间不足"},
        {"read-only", protect, "无法创建文件" + path + "：磁盘是只读的"},
        {"a file in the way", replaceByAFile, "无法创建文件夹" + logs + "：路径中的文件夹被同名的文件占用"},
    };
    Run(L"NewLocalDocumentCommand");
    const int uploads = rox::Faults::GetCallCount("UploadTemplate");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        record.Clear();
        {
            // The disk exists only within this block, so it is destroyed before the folder is
            // checked and the next case begins.
            std::optional<SmallDisk> disk;
            each.cause(disk);
            Submit("A");
            // Undoes the pretended free space, which would otherwise carry over into the following
            // cases.
            os::OverrideFreeDiskSpace(std::nullopt);
        }
        // Clears away the plain file of the last case. In the other cases the path is a folder,
        // which this call does not remove.
        QFile::remove(logs);
        EXPECT_THAT(record.notices, ElementsAre("样板文件未能写入本机，样板未提交：" + each.reason));
        // The count must stay at its starting value, so a template that was not written locally is
        // not uploaded either.
        EXPECT_EQ(rox::Faults::GetCallCount("UploadTemplate"), uploads);
        EXPECT_THAT(FilesInLogs(), IsEmpty());
    }
}

TEST_F(Templates, OnlyADocumentJustMadeFromATemplateHasItsFamiliesUpdated)
{
    const QString path = Sandbox::Path("样板.vesk");
    const auto model = tund::IDocument::Create();
    AddFamilies(*model);
    ASSERT_TRUE(model->WriteFile(path.toStdWString()));
    prompts.Expect("打开文档").Choose(path);
    Run(L"OpenLocalDocumentCommand");

    // Closing the selection makes no new document, so the opened file stays current and its
    // families keep the components 1001 and 4242.
    prompts.Expect("选择样板").Close();
    Run(L"NewLocalDocumentFromTemplateCommand");
    EXPECT_EQ(ComponentIdOf(L"known"), 1001);
    EXPECT_EQ(ComponentIdOf(L"unknown"), 4242);

    prompts.Expect("选择样板").Choose(path);
    Run(L"NewLocalDocumentFromTemplateCommand");
    EXPECT_EQ(ComponentIdOf(L"known"), 57);
    EXPECT_FALSE(FindByName(Document(), L"unknown"));
    // The new document has exactly one undo entry, although one family was updated and another
    // removed.
    EXPECT_THAT(Document().GetUndoNames(), SizeIs(1));
    EXPECT_EQ(Document().GetFilePath(), L"") << "a save must not overwrite the template";
}
