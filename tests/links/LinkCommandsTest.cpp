/*
 * Linking, updating, hiding and unlinking of work units in an open host document, driven mostly by
 * the page's requests and in places by commands run directly. Dialogs are answered ahead: the
 * expectation is registered before the request that opens the window. A refused or failed step is
 * checked by comparing Contents() or Drawn() with a copy taken before it, so that a half-made
 * change would show. Faults are armed by operation name with a number of failures, and that number
 * has to fit the retries a test makes.
 */
#include "LinkTest.h"

#include "Jobs/VeskCollaborationJobsTimer.h"
#include "ROXSettings/VeskCollaborationJournalState.h"

#include <os/Paths.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/Component.h>
#include <vesk/IMepLinkViewWrapper.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <vesk/ZeltModelViewVisibilityFilterNew.h>

#include <QTreeWidget>

using namespace support;
using namespace testing;

namespace {

class LinkCommands : public LinkTest
{
protected:
    // Counts the link views in the host that belong to the link of this work unit. LinkTo gives
    // null for a unit that is not linked, and its result is dereferenced here, so call this only
    // while the link exists.
    static size_t LinkViewCount(const QString& datasetId)
    {
        return vesk::MepLinkViewUtils::GetLinkViewsFromHostByLinkDocumentId(Document(),
                                                                            LinkTo(datasetId)->GetElementId())
            .size();
    }
};

} // namespace

TEST_F(LinkCommands, AnArchitectureUnitIsLinkedWithoutTheUntickedModelAndItsRooms)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture, {"中柱"}), replies::Ok);

    EXPECT_THAT(page.Pushed("startlinkworkunit"),
                ElementsAre(QJsonObject{{"datasetid", demo::Architecture}, {"version", "1"}}));
    // The room 大厅 is missing although only the column was unticked.
    // HidingALinkTakesItsOwnTagsOnlyAndIsSaved links the same unit with nothing unticked, and
    // there the room is drawn.
    EXPECT_THAT(Drawn(), AllOf(IsSupersetOf({"南外墙", "隔墙", "大门"}), Not(Contains("中柱")), Not(Contains("大厅"))));
    EXPECT_THAT(record.notices, ElementsAre("参照成功"));
    EXPECT_THAT(record.warnings, IsEmpty());
    EXPECT_THAT(BrowserLines(), Contains("建筑参照/" + demo::Architecture));
    EXPECT_THAT(Document().GetUndoNames(), ElementsAre(L"参照模型文件"));
    EXPECT_TRUE(ShapeOf(L"南外墙", L"1F").style.faded);
    // This parameter holds the codes that were kept: the list goes from 17010100 to 17020200
    // without 17020100, the code of the unticked column.
    EXPECT_THAT(*LinkTo(demo::Architecture)->GetParameter(vesk::StandardCodeParameter),
                StartsWith(L"17010100, 17010200, 1703"));

    QFile tracking(os::HomeSubdirectory("logs") + "/tracking.log");
    ASSERT_TRUE(tracking.open(QIODevice::ReadOnly));
    EXPECT_EQ(tracking.readAll().count("sdkLinkDataset"), 2);
}

TEST_F(LinkCommands, LinkingAgainStartsFromTheEarlierChoiceAndKeepsOneLinkWithItsTags)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture, {"中柱"}), replies::Ok);
    Tag(L"南外墙");
    SaveAndReopen();
    // The page is given the codes that were left out, the reverse of the link's own parameter, so
    // the single entry is the column's code.
    EXPECT_EQ(Listed()[demo::Architecture].toObject()["datacodes"].toArray(), QJsonArray{"17020100"});

    const QStringList before = Contents();
    prompts.Expect("选择模型").Press("取消");
    EXPECT_EQ(SendLink(demo::Architecture), replies::Cancel);
    // Unticking 全部选择 leaves no model to link, which is an error, whereas closing the choice with
    // 取消 gives its own reply. Neither may touch the document.
    EXPECT_EQ(StatusOf(LinkFiltered(demo::Architecture, {"全部选择"})), "error");
    EXPECT_EQ(Contents(), before);
    // The one push comes from the first link. The two attempts since then ended in the choice of
    // models, before any start was announced.
    EXPECT_THAT(page.Pushed("startlinkworkunit"), SizeIs(1));

    prompts.Expect("选择模型").Do([](QWidget& window) {
        EXPECT_EQ(FilterLine(window, "中柱").checkState(0), Qt::Unchecked);
        EXPECT_EQ(FilterLine(window, "大门").checkState(0), Qt::Checked);
        FilterLine(window, "全部选择").setCheckState(0, Qt::Checked);
        EXPECT_TRUE(Press(window, "确定"));
    });
    ASSERT_EQ(SendLink(demo::Architecture), replies::Ok);
    EXPECT_THAT(Drawn(), IsSupersetOf({"中柱", "tag 南外墙"}));
    // One link accounts for two entries, as it consists of an ILinkDocumentType and an
    // ILinkDocumentElement. A second link beside the first would raise the number. With everything
    // ticked, no filter element is left either.
    EXPECT_THAT(Contents().filter("LinkDocument"), SizeIs(2));
    EXPECT_THAT(Contents().filter("DatasetFilter"), IsEmpty());
}

TEST_F(LinkCommands, AnMepUnitGetsLinkViewsThatHideWhatTheirViewHides)
{
    const auto viewId = [](const wchar_t* name) {
        return FindByName<tund::IModelView>(Document(), name)->GetElementId();
    };
    using Filter = vesk::ZeltModelViewVisibilityFilterNew;
    // The views get their hidden sets before the link is made, so that its link views have
    // something to follow. 三维视图 hides valves and the 排水 system, 南立面 one code of equipment, and 1F
    // neither. The three checks of Drawn below show that no set spills over into another view.
    Filter::SetHidden(Document(), viewId(L"三维视图"),
                      {{tund::UniIdentity(L"Valve")}, {tund::UniIdentity(L"排水")}, {}});
    Filter::SetHidden(Document(), viewId(L"南立面"), {{}, {}, {L"Equipment/30010100"}});

    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    // Unlike the architecture link, an MEP link leaves two undo steps: the link itself and the
    // default style of its link views.
    EXPECT_THAT(Document().GetUndoNames(), ElementsAre(L"参照模型文件", L"链接视图加载机电默认样式"));
    EXPECT_EQ(LinkViewCount(demo::Pipes), tund::IModelView::GetAllModelViews(&Document()).size());
    EXPECT_FALSE(Proxy(L"1F")->GetStatus().IsVisible());
    EXPECT_FALSE(LinkTo(demo::Pipes)->GetParameter(vesk::StandardCodeParameter));

    SaveAndReopen();
    EXPECT_THAT(Drawn(),
                AllOf(IsSupersetOf({"给水泵", "给水干管"}), Not(Contains("给水阀")), Not(Contains("排水干管"))));
    EXPECT_THAT(Drawn(L"南立面"), AllOf(IsSupersetOf({"给水阀", "排水干管"}), Not(Contains("给水泵"))));
    EXPECT_THAT(Drawn(L"1F"), AllOf(IsSupersetOf({"给水阀", "给水泵"}), Not(Contains("消防干管"))));
    EXPECT_FALSE(ShapeOf(L"给水干管").style.lineColor == ShapeOf(L"消防干管").style.lineColor);
}

TEST_F(LinkCommands, TheHostHidesACategoryInOneView)
{
    tund::ISelection::Get()->Set({AddComponent(Document(), L"新管")});
    tund::IUiDocumentViewManager* views = tund::IUiDocumentViewManager::Get();
    // The hide command takes its element from the selection and its view from the current UI view,
    // so both have to be set before it runs.
    views->SetCurrentUiView(
        views->CreateUiView(Document().GetRuntimeId(), FindByName(Document(), L"三维视图")->GetElementId()));

    prompts.Expect("在视图中隐藏").Press("确定");
    Run(L"hostHideInViewCmd");
    EXPECT_THAT(Drawn(), Not(Contains("新管")));
    EXPECT_THAT(Drawn(L"南立面"), Contains("新管"));

    Run(L"hostShowAllInViewCmd");
    EXPECT_THAT(Drawn(), Contains("新管"));
}

TEST_F(LinkCommands, HidingALinkTakesItsOwnTagsOnlyAndIsSaved)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture), replies::Ok);
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    Tag(L"南外墙");
    const tund::ElementId pumpTag = Tag(L"给水泵");

    ASSERT_EQ(Ask("hidelinkedworkunit", demo::Architecture), replies::Ok);
    // Hiding is committed under the name 删除链接, while unlinking uses 删除参照.
    // AFailedCommitIsAFailureAndAnnouncesNothing depends on this difference to hit the right
    // commit.
    EXPECT_EQ(Document().GetUndoNames().back(), L"删除链接");
    SaveAndReopen();
    // The default of true makes a missing "visible" entry fail the check instead of passing as
    // hidden.
    EXPECT_EQ(Listed()[demo::Architecture].toObject()["visible"].toBool(true), false);
    EXPECT_THAT(Drawn(),
                AllOf(IsSupersetOf({"给水泵", "tag 给水泵"}), Not(Contains("南外墙")), Not(Contains("tag 南外墙"))));

    ASSERT_EQ(Ask("hidelinkedworkunit", demo::Pipes), replies::Ok);
    ASSERT_EQ(Ask("showlinkedworkunit", demo::Architecture), replies::Ok);
    EXPECT_THAT(Drawn(), IsSupersetOf({"南外墙", "tag 南外墙", "大厅"}));
    // Showing the architecture link again must not bring back the pump's tag, which belongs to the
    // pipes link hidden just before.
    EXPECT_FALSE(Document().GetElement(pumpTag)->GetStatus().IsVisible());
    EXPECT_FALSE(Proxy(L"1F")->GetStatus().IsVisible());
}

TEST_F(LinkCommands, AnUpdateBringsTheNewContentAndDropsTagsAndLinkViewsOfWhatIsGone)
{
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    const tund::ElementId valveTag = Tag(L"给水阀");
    Tag(L"给水泵");
    const size_t linkViews = LinkViewCount(demo::Pipes);
    // Version 2 covers four cases at once: an element with a tag and a view are deleted, a tagged
    // element is renamed, and a new one is added. The renamed pump stays the same element, so its
    // tag survives and shows the new name, while the valve's tag goes with the valve.
    PublishChanged(demo::Pipes, [](tund::IDocument& document) {
        ASSERT_TRUE(document.DeleteElement(FindByName(document, L"给水阀")->GetElementId()));
        ASSERT_TRUE(document.DeleteElement(FindByName(document, L"东立面")->GetElementId()));
        FindByName(document, L"给水泵")->SetName(L"变频泵");
        AddComponent(document, L"新管");
    });
    const QStringList before = Drawn();

    ASSERT_EQ(Update(demo::Pipes, 2), replies::Ok);
    EXPECT_EQ(record.notices.back(), "更新成功");
    EXPECT_THAT(Drawn(), AllOf(IsSupersetOf({"新管", "变频泵", "tag 变频泵"}), Not(Contains("给水阀"))));
    EXPECT_EQ(Document().GetElement(valveTag), nullptr);
    // The deleted 东立面 takes exactly one link view with it.
    EXPECT_EQ(LinkViewCount(demo::Pipes), linkViews - 1);
    EXPECT_FALSE(Proxy(L"新管")->GetStatus().HasRight(tund::ElementRight::Move));

    // A single undo has to restore content, tags and version number together, so the whole update
    // must be one undo step.
    ASSERT_TRUE(Document().Undo());
    EXPECT_EQ(Drawn(), before);
    EXPECT_EQ(Listed()[demo::Pipes].toObject()["version"].toInt(), 1);
}

TEST_F(LinkCommands, AnUpdateWithoutNetworkOffersRetriesAndKeepsTheOldVersion)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture, {"中柱"}), replies::Ok);
    // Three failures are spread over two updates. The first update uses two, one for the try and
    // one for the retry, and then gives up. The second meets the third failure, and its retry
    // succeeds.
    rox::Faults::FailOperation("LoadVersion", rox::ErrorCode::Network(), 3);
    prompts.Expect("参照失败").Press("重试");
    prompts.Expect("参照失败").Press("确定");

    EXPECT_EQ(StatusOf(Update(demo::Architecture, 2)), "error");
    EXPECT_EQ(record.notices.back(), "更新失败");
    EXPECT_EQ(Listed()[demo::Architecture].toObject()["version"].toInt(), 1);
    EXPECT_THAT(Drawn(), Contains("隔墙"));

    prompts.Expect("参照失败").Press("重试");
    EXPECT_EQ(Update(demo::Architecture, 2), replies::Ok);
    // The choice made when linking is applied to the new version as well: 中柱 stays out although
    // this update never asks for the models.
    EXPECT_THAT(Drawn(),
                AllOf(Contains("新隔墙"), Not(Contains("隔墙")), Not(Contains("中柱")), Not(Contains("大厅"))));
}

TEST_F(LinkCommands, AnUpdateToAVersionThatCannotBeLinkedSaysWhyAfterEveryTry)
{
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    // A link inside the work unit itself makes version 2 a nested one, which the host refuses to
    // link.
    PublishChanged(demo::Pipes, [](tund::IDocument& document) {
        tund::ILinkDocumentElement::Create(&document,
                                           tund::ILinkDocumentType::Create(&document, L"other", 1)->GetElementId());
    });
    const QString nesting = "参照文件中存在参照嵌套，目前暂不加载嵌套部分";
    const QStringList drawn = Drawn();
    record.Clear();
    // The update is the argument, so it has run by the time this body starts, and Verify can check
    // that its dialogs came. Clearing the record at the end lets the next call expect exactly one
    // notice again.
    const auto expectRefused = [&](const QString& reply) {
        prompts.Verify();
        EXPECT_EQ(StatusOf(reply), "error");
        EXPECT_EQ(DataOf(reply)["errormessage"].toString(), nesting); // Not the network's, of the try before.
        EXPECT_EQ(record.notices, QStringList{"更新失败"});
        EXPECT_EQ(Listed()[demo::Pipes].toObject()["version"].toInt(), 1);
        EXPECT_EQ(Drawn(), drawn);
        record.Clear();
    };

    prompts.Expect("参照警告").Showing(nesting).Press("确定");
    expectRefused(Update(demo::Pipes, 2));

    // With one failure armed, the first try ends in the network dialog, and the retry gets through
    // to the nested content and is refused for that.
    rox::Faults::FailOperation("LoadVersion", rox::ErrorCode::Network(), 1);
    prompts.Expect("参照失败").Showing("设备网络异常").Press("重试");
    prompts.Expect("参照警告").Showing(nesting).Press("确定");
    expectRefused(Update(demo::Pipes, 2));
}

TEST_F(LinkCommands, UnlinkingRemovesEverythingAndCanBeUndone)
{
    ASSERT_EQ(LinkFiltered(demo::Architecture, {"中柱"}), replies::Ok);
    Tag(L"南外墙");
    const QStringList linked = Contents();

    ASSERT_EQ(Ask("deletelinkedworkunit", demo::Architecture), replies::Ok);
    EXPECT_EQ(record.notices.back(), "卸载成功");
    EXPECT_THAT(page.Pushed("linkedworkunitdeleted"), IsEmpty());
    EXPECT_THAT(Contents().filter(QRegularExpression("LinkDocument|Proxy|DatasetFilter|Tag")), IsEmpty());
    EXPECT_THAT(BrowserLines().filter("参照/"), IsEmpty());
    // Once the link is gone, a second request has nothing to remove and must report an error.
    EXPECT_EQ(StatusOf(Ask("deletelinkedworkunit", demo::Architecture)), "error");

    ASSERT_TRUE(Document().Undo());
    // The copy was taken after tagging, so the undo has to bring back the tag and the model filter
    // along with the link.
    EXPECT_EQ(Contents(), linked);
    EXPECT_THAT(Drawn(), IsSupersetOf({"南外墙", "tag 南外墙"}));
}

TEST_F(LinkCommands, AFailedCommitIsAFailureAndAnnouncesNothing)
{
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    const QStringList before = Contents();
    // Drops the success notice of the link just made, since the last check expects no notice at
    // all.
    record.Clear();

    // Each name is the one under which its step commits, so the fault strikes that step alone. All
    // four work on the pipes link made above, and because each must leave it unchanged, the next
    // one starts from the same state.
    const std::pair<const wchar_t*, std::function<QString()>> steps[] = {
        {L"参照模型文件", [&] { return SendLink(demo::Pipes); }},
        {L"删除链接", [&] { return Ask("hidelinkedworkunit", demo::Pipes); }},
        {L"更新参照", [&] { return Update(demo::Pipes, 1); }},
        {L"删除参照", [&] { return Ask("deletelinkedworkunit", demo::Pipes); }},
    };
    for (const auto& [name, step] : steps) {
        tund::IUserTransaction::FailCommitsNamed(name);
        EXPECT_EQ(StatusOf(step()), "error");
        EXPECT_EQ(Contents(), before);
    }
    EXPECT_THAT(record.notices, IsEmpty());
}

TEST_F(LinkCommands, ALinkThatCannotBeMadeLeavesTheDocumentAndTheEarlierLinkAsTheyWere)
{
    ASSERT_EQ(SendLink(demo::Pipes), replies::Ok);
    const QStringList before = Contents();
    record.Clear();
    const auto expectRefused = [&](const QString& reply) {
        EXPECT_EQ(StatusOf(reply), "error");
        EXPECT_EQ(Contents(), before);
        prompts.Verify();
    };

    expectRefused(SendLink("unknown"));
    expectRefused(Ask("hidelinkedworkunit", "unknown"));
    // The architecture unit was not linked in this test, so there is no link to update.
    expectRefused(Update(demo::Architecture, 2));

    prompts.Expect("参照失败").Close();
    expectRefused(SendLink(demo::Pipes, 99));

    // The ducts are the host document itself, and a work unit cannot be linked into itself.
    prompts.Expect("被参照的文件已在应用中以主文档方式打开").Press("确定");
    expectRefused(SendLink(demo::Ducts));

    PublishChanged(demo::Pipes, [](tund::IDocument& document) {
        tund::ILinkDocumentElement::Create(&document,
                                           tund::ILinkDocumentType::Create(&document, L"other", 1)->GetElementId());
    });
    prompts.Expect("参照文件中存在参照嵌套").Press("确定");
    expectRefused(SendLink(demo::Pipes, 2));

    // Two failures for one retry: the first try and the repeated one both fail, and 确定 gives up.
    // No fault is left over to disturb the next case.
    rox::Faults::FailOperation("LoadVersion", rox::ErrorCode::Network(), 2);
    prompts.Expect("参照失败").Press("重试");
    prompts.Expect("参照失败").Press("确定");
    expectRefused(SendLink(demo::Pipes));

    rox::Faults::FailOperation("GetProjectItemConfig", rox::ErrorCode::Network(), 1);
    prompts.Expect("放置参照对象失败").Press("确定");
    expectRefused(SendLink(demo::Pipes));
    EXPECT_THAT(record.notices, IsEmpty());
}

TEST_F(LinkCommands, AFailureGivesItsOwnReasonAndNeverThatOfAnEarlierOne)
{
    const QString noReason = R"({"response":{"status":"error","data":{"errormessage":"","errornumber":0}}})";
    const std::tuple<rox::ErrorCode, const char*, int> failedOpens[] = {
        {rox::ErrorCode::Http(500), "连接服务器时出现问题，工作单元打开失败。", 500},
        {rox::ErrorCode::Network(), "设备网络异常，工作单元打开失败。", rox::HttpError::CannotConnect},
    };
    for (const auto& [error, text, number] : failedOpens) {
        rox::Faults::FailOperation("LoadLatest", error, 1);
        prompts.Expect(text).Press("确定");
        const QJsonObject data = DataOf(page.Open(demo::Pipes));
        EXPECT_EQ(data["errormessage"].toString().toStdWString(), error.GetErrorMessage());
        EXPECT_EQ(data["errornumber"], number);
        // A failed open must not leave the work unit locked for others.
        EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");
    }

    // The client has recovered, and what is refused now is refused by the add-in alone, which gives its own reason.
    ASSERT_EQ(page.Open(demo::Ducts), replies::Ok);
    PublishChanged(demo::Pipes, [](tund::IDocument& document) {
        tund::ILinkDocumentElement::Create(&document,
                                           tund::ILinkDocumentType::Create(&document, L"other", 1)->GetElementId());
    });
    prompts.Expect("参照文件中存在参照嵌套").Press("确定");
    EXPECT_EQ(SendLink(demo::Pipes, 2), R"({"response":{"status":"error","data":{"errormessage":")"
                                        R"(参照文件中存在参照嵌套，目前暂不加载嵌套部分","errornumber":0}}})");
    // The architecture unit is not linked, so this fails with no message of its own. The empty
    // text shows that the nesting reason of the request before was not carried over.
    EXPECT_EQ(Update(demo::Architecture, 2), noReason);
}

TEST_F(LinkCommands, ALinkRefusedInItsDialogGivesNoReasonOfWhatFailedWhileTheDialogWasOpen)
{
    AddComponent(Document(), L"新风管");
    // Holding the jobs before the save keeps the upload waiting until the dialog is open. The
    // first entry below then arms the fault and releases the job, so the failure falls within the
    // dialog's lifetime.
    rox::Faults::HoldJobs(true);
    page.Save();
    const std::function<void()> failures[] = {
        [] {
            rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
            rox::Faults::HoldJobs(false);
            EXPECT_TRUE(WaitForJobs());
        },
        [] {
            // A tick of the transfer list asks for the job's work unit.
            const int calls = rox::Faults::GetCallCount("GetDatasetDescription");
            rox::Faults::FailOperation("GetDatasetDescription", rox::ErrorCode::Server(), 1);
            QMetaObject::invokeMethod(vesk::CollaborationJobsTimer::Get(), "OnTimeOut");
            // Proves that the tick made the call and so met the fault. Otherwise the empty reason
            // checked later would say nothing.
            EXPECT_GT(rox::Faults::GetCallCount("GetDatasetDescription"), calls);
        },
    };
    for (const auto& failure : failures) {
        // The failure runs inside the callback, while the window is still open, and only then is
        // the choice confirmed with nothing ticked. The reply must keep its empty reason despite
        // the network or server error in between.
        prompts.Expect(QString("正在参照 \"%1_V1\"").arg(demo::Architecture)).Do([&](QWidget& window) {
            failure();
            // No model chosen: the link fails, of itself.
            auto* tree = window.findChild<QTreeWidget*>();
            for (int row = 0; row < tree->topLevelItemCount(); ++row)
                tree->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
            EXPECT_TRUE(Press(window, "确定"));
        });
        EXPECT_EQ(SendLink(demo::Architecture),
                  R"({"response":{"status":"error","data":{"errormessage":"","errornumber":0}}})");
    }
}

TEST_F(LinkCommands, AMalformedModelFilterFailsTheLinkOrIsReadAsFarAsItGoes)
{
    const auto publishFilter = [](const std::string& filter) {
        rox::admin::Version version = rox::admin::GetVersions(demo::Architecture).back();
        version.elementFilter = filter;
        rox::admin::PutVersion(demo::Architecture, version);
    };
    // Text that does not parse and valid JSON that is no array each have a warning of their own.
    // The record is not cleared between them, so the count of one is taken per text.
    for (const auto& [filter, warning] : {std::pair{"[{", "json parse error."}, {"{}", "json is not array."}}) {
        publishFilter(filter);
        EXPECT_EQ(StatusOf(SendLink(demo::Architecture)), "error");
        EXPECT_THAT(record.warnings.filter(warning), SizeIs(1));
    }

    // The number, the entry of another category and the one with values of the wrong type are
    // passed over, and the last entry is still read with its children.
    publishFilter(
        R"([7, {"category": "机电", "filterName": "别的专业"}, {"category": "建筑", "filterName": 5, "children": 1},
        {"category": "建筑", "filterName": "外墙", "filterCode": "17010100", "children": [
            {"filterName": "柱", "filterCode": "17020100"}, {"filterName": "门", "filterCode": "17030100"}]}])");
    ASSERT_EQ(LinkFiltered(demo::Architecture, {"柱"}), replies::Ok);
    // Unticking the child 柱 leaves its parent 外墙 no longer fully ticked, so both codes count as
    // left out and the outer wall goes too. The code 17030100 stays in, and the door is drawn.
    EXPECT_EQ(Listed()[demo::Architecture].toObject()["datacodes"].toArray(), QJsonArray({"17010100", "17020100"}));
    EXPECT_THAT(Drawn(), AllOf(Contains("大门"), Not(Contains("南外墙")), Not(Contains("中柱"))));
}

TEST_F(LinkCommands, AReplayFindsTheWorkUnitByItsName)
{
    vesk::CollaborationJournalState::Get()->SetProjectId(demo::Project.toStdWString());
    tund::JournalUtils::SetInReplay(true);
    // The recorded id is that of the garage, but the name is that of the pipes. During a replay
    // the name decides, for linking and for unlinking alike, so a journal also works where the ids
    // differ.
    const tund::CommandParameters recorded{{L"datasetId", demo::Garage.toStdWString()},
                                           {L"datasetName", L"管道"},
                                           {L"datasetVersion", 1},
                                           {L"dataCodes", L""}};

    Run(L"LinkDatasetCmd", recorded);
    EXPECT_NE(LinkTo(demo::Pipes), nullptr);
    Run(L"DeleteLinkedDatasetCmd", recorded);
    EXPECT_EQ(LinkTo(demo::Pipes), nullptr);
}

TEST_F(LinkCommands, WithoutAPanelAFailedStepWarnsOnlyThatThereIsNone)
{
    const std::wstring unknown = L"unknown";
    // The first two runs lack a datasetId altogether, and the other three name a work unit that
    // has no link.
    const struct
    {
        const wchar_t* command;
        tund::CommandParameters parameters;
    } failures[] = {
        {L"LinkDatasetCmd", {}},
        {L"DeleteLinkedDatasetCmd", {}},
        {L"DeleteLinkedDatasetCmd", {{L"datasetId", unknown}}},
        {L"veskShowHideLinkedDatasetCmd", {{L"datasetId", unknown}}},
        {L"UpdateLinkedDatasetCmd", {{L"datasetId", unknown}, {L"datasetVersion", 1}}},
    };
    // The panel has to be gone before the commands run, since the warning expected from each of
    // them is about its absence.
    vesk::VeskZeltMainWindow::get()->panelArea()->destroyWidget();
    const QStringList before = Contents();
    for (const auto& failure : failures) {
        // Cleared for each command, so that ElementsAre proves exactly one warning per failed
        // step.
        record.Clear();
        Run(failure.command, failure.parameters);
        EXPECT_THAT(record.warnings, ElementsAre("pDlg is nullptr")) << tund::StringUtil::ToString(failure.command);
    }
    EXPECT_EQ(Contents(), before);
}
