/*
 * Opens, upgrades, saves and closes work units, mostly through requests of the page, and checks
 * the replies, the pushed messages and the holder of the permission. Answers to prompts are queued
 * before the call that raises them, in the order in which they appear. No work unit is open at the
 * start, so a test that needs one opens it first. Faults and other holders are set up before the
 * step they are meant to disturb.
 */
#include "support/AddinTest.h"

#include <rox/IApplication.h>
#include <tund/IDocumentManager.h>
#include <tund/ILinkDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/JournalUtils.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/VeskRoxUtils.h>

using namespace support;
using namespace testing;
namespace admin = rox::admin;

namespace {

class WorkUnits : public AddinTest
{
protected:
    // The age of the work unit comes from the request alone, so a test can claim any version
    // without changing what is stored.
    QString OpenWrittenBy(const QString& appVersion)
    {
        return page.Send("openworkunit", {{"datasetid", demo::Pipes}, {"version", 1}, {"appversion", appVersion}});
    }

    static tund::ILinkDocumentElement* Link(const QString& datasetId, bool load = true)
    {
        auto* type = vesk::VeskRoxUtils::CreateLinkDocumentType(&Document(), datasetId.toStdWString(), L"建筑", 1,
                                                                {L"1.2"}, tund::FilterAction::LeaveOut);
        // The link element is created in both cases. Without Load its type stays unloaded, which
        // the listing of links tells apart.
        if (load)
            type->Load();
        return tund::ILinkDocumentElement::Create(&Document(), type->GetElementId());
    }
};

} // namespace

TEST_F(WorkUnits, OpeningAndClosingAreRecordedAndToldToThePage)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    // The number of stored versions serves as the number of the newest one, and the page gets it
    // as a string.
    const QString version = QString::number(admin::GetVersions(demo::Pipes).size());
    EXPECT_THAT(page.Pushed("openworkunit"),
                ElementsAre(QJsonObject{{"datasetid", demo::Pipes}, {"version", version}}));
    EXPECT_EQ(DataOf(page.Send("getworkunit"))["datasetid"].toString(), demo::Pipes);

    const tund::IJournalCommandData recorded =
        tund::JournalUtils::Read(tund::JournalUtils::GetJournalPath()).value().at(0);
    EXPECT_EQ(recorded.GetCommandId(), L"openDatasetCmd");
    EXPECT_EQ(recorded.GetCommandParameters().at(L"datasetName").AsWString(), Document().GetName());

    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    EXPECT_THAT(page.Pushed("workunitclosed"), ElementsAre(QJsonObject{{"datasetid", demo::Pipes}}));
    EXPECT_EQ(admin::HolderOf(demo::Pipes), "");
}

TEST_F(WorkUnits, ClosingALocalDocumentLeavesThePermissionOfAnOpenWorkUnit)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    // The local document becomes the current one while the work unit stays open behind it, so the
    // first close concerns only the local one.
    tund::IDocumentManager::Get()->OpenDocument(tund::IDocument::Create(L"本地"));
    tund::IDocumentManager::Get()->CloseCurrentDocument();

    EXPECT_THAT(page.Pushed("workunitclosed"), IsEmpty());
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);
    const vesk::CollaborationProjectSettingForPS& working = *vesk::CollaborationProjectSettingForPS::Instance();
    EXPECT_EQ(QString::fromStdWString(working.GetWorkingDatasetId()), demo::Pipes);
    EXPECT_EQ(QString::fromStdWString(working.GetWorkingProjectId()), demo::Project);

    tund::IDocumentManager::Get()->CloseCurrentDocument();
    EXPECT_THAT(page.Pushed("workunitclosed"), ElementsAre(QJsonObject{{"datasetid", demo::Pipes}}));
    // The reference is to the single shared instance, so it shows the cleared id after the close
    // without being fetched again.
    EXPECT_EQ(working.GetWorkingDatasetId(), L"");
}

TEST_F(WorkUnits, AnUnknownOneIsReportedBeforeAnyQuestion)
{
    prompts.Expect("打开失败").Close();
    EXPECT_EQ(page.Send("openworkunit", {{"datasetid", "unknown"}, {"version", 1}, {"appversion", "1.0"}}), "");
}

TEST_F(WorkUnits, AnOlderOneIsUpgradedOnlyWhenTheUserAgrees)
{
    // Blanks around the parts, a missing minor part and a text without a number must all lead to
    // the question, and declining it opens nothing.
    for (const char* older : {"2.9", " 3 . 0 .7", "2", "new"}) {
        prompts.Expect("升级提示").Press("取消");
        EXPECT_EQ(OpenWrittenBy(older), replies::Cancel) << older;
    }
    EXPECT_FALSE(HasDocument());

    const std::size_t versions = admin::GetVersions(demo::Pipes).size();
    prompts.Expect("升级提示").Press("升级");
    EXPECT_EQ(OpenWrittenBy("2.9"), replies::Ok);
    EXPECT_EQ(record.notices.last(), "升级成功");
    // The upgrade is saved at once, as exactly one more version.
    ASSERT_THAT(admin::GetVersions(demo::Pipes), SizeIs(versions + 1));

    tund::IDocumentManager::Get()->CloseCurrentDocument();
    // That version carries the app version that wrote it, so opening it with this value raises no
    // upgrade prompt.
    EXPECT_EQ(OpenWrittenBy(admin::GetVersions(demo::Pipes).back().appVersion), replies::Ok);
}

TEST_F(WorkUnits, AnUpgradeThatIsNotSavedIsNoSuccess)
{
    // The person agrees, but the upload fails, so the reply is empty and no success is announced.
    rox::Faults::FailOperation("UploadDatasetJob");
    prompts.Expect("升级提示").Press("升级");
    EXPECT_EQ(OpenWrittenBy("2.9"), "");
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    EXPECT_THAT(record.notices, Not(Contains("升级成功")));
}

TEST_F(WorkUnits, AnUpgradeThatOpensReadOnlyKeepsThatReply)
{
    admin::SetHolder(demo::Pipes, demo::Designer2);
    prompts.Expect("升级提示").Press("升级");
    // The upgrade question comes first and the read-only one second. The failed save of the
    // upgrade is only a notice and does not replace the ReadOnly reply.
    prompts.Expect("只读打开").Press("只读打开");
    EXPECT_EQ(OpenWrittenBy("2.9"), replies::ReadOnly);
    EXPECT_EQ(record.notices.last(), "升级保存失败");
}

TEST_F(WorkUnits, WithoutNetworkOpeningWaitsForARetry)
{
    const tund::CommandParameters pipes{{L"datasetId", QString(demo::Pipes).toStdWString()},
                                        {L"projectId", QString(demo::Project).toStdWString()},
                                        {L"datasetVersion", 1}};
    rox::Faults::SetNetworkDown(true);
    // The network is still down at the first 重试, so the question returns. The second handler
    // restores it before pressing, and the same command then goes on to open the document.
    prompts.Expect("网络连接断开").Press("重试");
    prompts.Expect("网络连接断开").Do([](QWidget& board) {
        rox::Faults::SetNetworkDown(false);
        EXPECT_TRUE(Press(board, "重试"));
    });
    Run(L"openDatasetCmd", pipes);
    EXPECT_TRUE(HasDocument());
}

TEST_F(WorkUnits, WithoutNetworkTheStartPageOffersToExit)
{
    rox::Faults::SetNetworkDown(true);
    prompts.Expect("当前网络通讯中断，无法打开工作单元").Press("退出软件");
    EXPECT_EQ(StatusOf(page.Send("updatesubitemgrid")), "error");
    EXPECT_TRUE(WaitFor([] { return !MainWindow().isVisible(); }));
}

TEST_F(WorkUnits, WithoutNetworkASaveIsCancelledAndCachingSwitchedOn)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    // Switched off first, so that finding it on at the end proves that the cancelled save did it.
    rox::IApplication::Get()->SetAutoCache(false);
    rox::Faults::SetNetworkDown(true);

    prompts.Expect("请找到有网络连接的环境并及时保存或提交设计数据").Press("确定");
    EXPECT_EQ(page.Save(), "");
    EXPECT_THAT(page.Pushed("workunitsaved"),
                ElementsAre(QJsonObject{{"datasetid", demo::Pipes}, {"status", "cancel"}}));
    EXPECT_TRUE(rox::IApplication::Get()->GetAutoCache());
}

TEST_F(WorkUnits, OneThatWasNeverSavedIsSavedInsteadOfPublished)
{
    Run(L"QuickStartCollaborationProjectCommand");
    prompts.Expect("请先保存工作单元后，再体验该功能").Press("取消");
    page.Publish();
    // An ASSERT, because the next line reads element 0.
    ASSERT_THAT(page.Pushed("workunitcommitted"), SizeIs(1));
    EXPECT_EQ(page.Pushed("workunitcommitted")[0]["status"], "cancel");

    prompts.Expect("请先保存工作单元后，再体验该功能").Press("保存至个人设计");
    // The person chooses to save but closes the save dialog. One workunitsaved is pushed, and the
    // single workunitcommitted is still that of the first attempt.
    prompts.Expect("保存").Close();
    page.Publish();
    EXPECT_THAT(page.Pushed("workunitsaved"), SizeIs(1));
    EXPECT_THAT(page.Pushed("workunitcommitted"), SizeIs(1));
}

TEST_F(WorkUnits, LoadedLinksAreListedAndTheirDeletionIsToldAlsoInAReplay)
{
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    const auto list = [this] { return page.Send("getlinkedworkunits", {{"datasetid", "any"}}); };
    EXPECT_EQ(list(), R"({"response":{"status":"ok","data":{"linkedworkunits":[]}}})");

    // This link is not loaded and must be missing from the list below.
    Link(demo::Ducts, false);
    tund::ILinkDocumentElement* link = Link(demo::Architecture);
    // Hidden on purpose, to show that the list reports the link's state and does not leave hidden
    // links out.
    link->GetStatus().SetIsVisible(false);
    EXPECT_EQ(list(), R"({"response":{"status":"ok","data":{"linkedworkunits":[{"datasetid":"unit-architecture",)"
                      R"("version":1,"linkedtypename":"建筑","visible":false,"datacodes":["1.2"]}]}}})");

    tund::JournalUtils::SetInReplay(true);
    ASSERT_TRUE(Document().DeleteElement(link->GetElementId()));
    EXPECT_THAT(page.Pushed("linkedworkunitdeleted"), ElementsAre(QJsonObject{{"datasetid", demo::Architecture}}));
}
