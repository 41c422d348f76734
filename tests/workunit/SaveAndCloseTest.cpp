/*
 * Tests what becomes of edits when a work unit is saved, closed, switched or left by exiting: they
 * reach the cloud, are kept as a rescued copy on the local disk, or are dropped after a question.
 * Failures are staged beforehand with rox::Faults, a changed holder in rox::admin or a SmallDisk
 * over a folder, and the expected boxes are queued in prompts before the action that raises them.
 * A second process, the colleague or a restarted one, then shows what others or the next start
 * would find.
 */
#include "WorkUnitTest.h"

#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "ROXSettings/VeskCollaborationJournalState.h"

#include <host/Application.h>
#include <jo/JoDocumentUtils.h>
#include <os/DiskSpace.h>
#include <os/Paths.h>
#include <rox/IApplication.h>
#include <rox/IJobManager.h>
#include <rox/ILocalCacheManager.h>
#include <support/SmallDisk.h>
#include <tund/CmdStatusUtils.h>
#include <tund/IDocumentManager.h>
#include <tund/JournalUtils.h>

#include <QDirIterator>

namespace workunit {
namespace {

class SaveWorkUnit : public WorkUnitTest
{};

class CloseWorkUnit : public WorkUnitTest
{
protected:
    /// The rescued copies that hold the edit.
    static int RescuedHoldingEdit()
    {
        // Adds one for each copy in which the edit is found. Copies from earlier rounds of a test
        // count too, which is why the callers compare with a running total.
        int count = 0;
        for (const QString& path : rox::ILocalCacheManager::Get()->GetRescuedCopies())
            count += FindByName(*tund::IDocument::FromFile(path.toStdWString()), Edit) != nullptr;
        return count;
    }
};

TEST_F(SaveWorkUnit, AnEditIsThereAtTheNextVersionForAnotherProcess)
{
    OpenAndEdit();
    ASSERT_TRUE(IsOffered(L"veskSaveDatasetByClientCommand"));
    Run(L"veskSaveDatasetByClientCommand");

    EXPECT_THAT(record.notices, Contains(Holding("数据处理完成")));
    EXPECT_THAT(page.Pushed("workunitprogresslist"), Not(IsEmpty()));
    EXPECT_EQ(vesk::CollaborationJournalState::Get()->GetSavedDatasetVersion(), 2);
    // The notice above comes when the data is handed over; the commit follows from a job in the
    // background and has to be awaited.
    ASSERT_TRUE(WaitFor([&] { return Statuses("workunitcommitted").contains("ok"); }));

    // Closing gives up the edit permission, so the colleague can open the work unit without being
    // asked about a holder.
    Close();
    EXPECT_FALSE(HasDocument());
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");
    EXPECT_EQ(VersionCount(), 2u);
    EXPECT_EQ(colleague.Open(demo::Pipes), replies::Ok);
    EXPECT_THAT(colleague.ElementNames(), Contains(QString::fromWCharArray(Edit)));
}

// Where the disk refused to rename over the loaded copy, as some shares do with a file in use, a save that had reached
// the cloud stayed in the cache as unsent work, and the next start offered it as edits not yet saved to the cloud.
TEST_F(SaveWorkUnit, ASaveThatReachedTheCloudIsNoUnsentWorkWhereTheCacheCannotRenameOverItsCopy)
{
    Open(demo::Pipes);
    // The search follows the open because it looks for the loaded copy in the cache, and a test
    // that found none would prove nothing.
    QDirIterator copies(os::HomeDirectory() + "/cache/workunits", {"loaded"}, QDir::Files,
                        QDirIterator::Subdirectories);
    ASSERT_TRUE(copies.hasNext());
    // Stays pinned to the end of the test, so the retry and the restart below meet the same
    // obstacle as the first save.
    const PinnedFile loaded(copies.next());
    ASSERT_TRUE(loaded.Failure().isEmpty()) << loaded.Failure().toStdString();

    AddComponent(Document(), Edit);
    page.Save();
    ASSERT_TRUE(CloudHasEdit());

    // A retry that reaches the cloud ends the same way.
    AddComponent(Document(), L"重试的管道");
    // Fails one upload only, so the job ends as Failed and the retry further down can succeed.
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);
    ASSERT_EQ(jobs.back()->GetJobState(), rox::JobState::Failed);
    // The page names a job by its id together with its creation time.
    page.Send("retryjob", {{"jobid", QString::fromStdString(jobs.back()->GetJobId())},
                           {"createjobtime", QString::number(jobs.back()->GetCreateTime())}});
    ASSERT_TRUE(WaitForJobs());
    // The entity fetched before the retry is asked again: the retry finishes the same job instead
    // of adding another.
    EXPECT_EQ(jobs.back()->GetJobState(), rox::JobState::Finished);
    Close();
    // The application has to be gone before a second process of the same account starts.
    application.reset();

    Colleague restarted(demo::Designer1, "home"); // Asked which version to open, it would fail the test.
    ASSERT_EQ(restarted.Open(demo::Pipes), replies::Ok);
    EXPECT_THAT(restarted.ElementNames(),
                testing::IsSupersetOf({QString::fromWCharArray(Edit), QString("重试的管道")}));
}

TEST_F(SaveWorkUnit, AnUnmodifiedOneSendsCancelAndASampleNothing)
{
    Open(demo::Sample);
    AddComponent(Document(), Edit);
    page.Save();
    EXPECT_THAT(Statuses("workunitsaved"), IsEmpty());
    EXPECT_FALSE(IsOffered(L"veskSaveDatasetByClientCommand"));

    Open(demo::Pipes);
    page.Save();
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    // One version each, so neither of the two saves stored anything.
    EXPECT_EQ(VersionCount() + VersionCount(demo::Sample), 2u);

    // Lasts to the end of the test. In edit mode the command is not offered, even for a work unit
    // that can be saved.
    const tund::IEditMode editMode(Document());
    EXPECT_FALSE(IsOffered(L"veskSaveDatasetByClientCommand"));
}

TEST_F(SaveWorkUnit, ChangedProjectSettingsRefuseIt)
{
    OpenAndEdit();
    rox::admin::PutSettings(demo::Project, "{}");
    prompts.Expect("无法提交！\n原因：项目管理配置版本不一致").Press("确定");
    page.Save();
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(Document().IsModified());

    // This debug mode switches the settings check off, so the save that was just refused goes
    // through with the settings still different.
    SetDebugMode(L"CloseCheckProjectSetting");
    page.Save();
    EXPECT_TRUE(CloudHasEdit());
}

TEST_F(SaveWorkUnit, AFailedHandOverIsNeverAnnouncedAsDone)
{
    OpenAndEdit();

    // A full disk stops the save before the cloud is involved. It lasts until Clear, whereas the
    // second fault below is used up by a single failure.
    rox::Faults::SetDiskFull(true);
    prompts.Expect("保存失败").Close();
    page.Save();
    rox::Faults::Clear();

    rox::Faults::FailOperation("Upload", rox::ErrorCode(rox::errors::WriteCache), 1);
    prompts.Expect("保存失败").Close();
    page.Save();

    // Has to come before the last save, which succeeds and may announce that it is done.
    EXPECT_THAT(record.notices, Not(Contains(Holding("数据处理完成"))));
    EXPECT_TRUE(Document().IsModified());
    page.Save();
    EXPECT_TRUE(CloudHasEdit());
}

TEST_F(SaveWorkUnit, OnALowDiskWhatWorkedIsToldAsItHappenedAndAFailureOffersToClean)
{
    // A nearly empty disk of 64 MiB: below the low-disk state, with room for a work unit all the same.
    os::OverrideFreeDiskSpace(60 << 20);
    // Makes sure that the 60 MiB set above really count as low; otherwise the rest would run in
    // the normal state.
    ASSERT_EQ(rox::ILocalCacheManager::Get()->CheckDiskSpace(), rox::DiskSpaceState::Low);
    OpenAndEdit();
    EXPECT_FALSE(Document().IsReadOnly());

    vesk::CollaborationJobsTimer* timer = vesk::CollaborationJobsTimer::Get();
    // Stopped here so that the TryStart below can tell something: it returns false because the
    // save has started the timer again.
    timer->TryStop();
    // With the jobs held, the notice and the progress list must come from the hand-over alone,
    // before anything is uploaded.
    rox::Faults::HoldJobs(true);
    page.Save();
    EXPECT_THAT(record.notices, Contains(Holding("数据处理完成")));
    EXPECT_THAT(page.Pushed("workunitprogresslist"), Not(IsEmpty()));
    EXPECT_FALSE(timer->TryStart()) << "Nobody follows the transfer list";
    rox::Faults::HoldJobs(false);
    EXPECT_TRUE(CloudHasEdit());

    AddComponent(Document(), L"另一管");
    // The same write error on a disk with enough room would not need this text. On a low disk, the
    // box gives the lack of space as the reason and offers to clean the cache.
    rox::Faults::FailOperation("Upload", rox::ErrorCode(rox::errors::WriteFile), 1);
    prompts.Expect("磁盘空间不足，工作单元保存失败。").Showing("一键清理无效的工作单元缓存").Close();
    page.Save();
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(SaveWorkUnit, ANewLoginOrTheWishToRetryIsNoHandOver)
{
    prompts.Expect("登录").Close();
    // False means that nothing was handed over. An expired session brings up the login in place of
    // the message, and 重试 also gives false, so a caller must not go on as if the save were done.
    EXPECT_FALSE(vesk::CheckHandOver(rox::ErrorCode::SessionExpired().ToJson(), L"保存失败"));
    prompts.Expect("保存失败").Press("重试");
    EXPECT_FALSE(vesk::CheckHandOver(rox::ErrorCode::Network().ToJson(), L"保存失败"));
    // An ErrorCode without an error passes, and no box is queued for it.
    EXPECT_TRUE(vesk::CheckHandOver(rox::ErrorCode().ToJson(), L"保存失败"));
}

TEST_F(SaveWorkUnit, AnExpiredSessionIsRenewedAndTheSaveOrPublishGoesOn)
{
    OpenAndEdit();
    rox::Faults::ExpireSession();
    // Closing the login without renewing the session ends the save as cancelled, with the edits
    // still in the document.
    prompts.Expect(ExpiredLogin).Close();
    page.Save();
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(Document().IsModified());

    ExpectNewLogin();
    // A single save is enough: after the new login it carries on by itself.
    page.Save();
    EXPECT_TRUE(CloudHasEdit());

    rox::Faults::ExpireSession();
    ExpectNewLogin();
    prompts.Expect("选择工作单元").Press("提交");
    page.Publish();
    // The version at the start, the save and the publish make three.
    EXPECT_EQ(VersionCount(), 3u);
}

// The permission that a save or a publish asks the store about is not missing when the store cannot be
// reached: the box tells the network, 重试 asks again, and the document stays editable.
TEST_F(SaveWorkUnit, APermissionThatCannotBeAskedForIsToldAsTheNetwork)
{
    OpenAndEdit();
    // First the box is dismissed and the save ends there. Then 重试 asks again, and as the fault
    // covers one call, the second question is answered and the save completes.
    for (const char* retry : {"确定", "重试"}) {
        SCOPED_TRACE(retry);
        rox::Faults::FailOperation("IsEditTokenValid", rox::ErrorCode::Network(), 1);
        prompts.Expect("设备网络异常，工作单元保存失败。").Press(retry);
        page.Save();
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_FALSE(Document().IsReadOnly());
        EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), demo::Designer1);
    }
    // The one cancel belongs to the round with 确定; the retried save ends without another.
    EXPECT_THAT(Statuses("workunitsaved"), ElementsAre("cancel"));
    EXPECT_TRUE(CloudHasEdit());

    rox::Faults::FailOperation("IsEditTokenValid", rox::ErrorCode::Network(), 1);
    prompts.Expect("设备网络异常，工作单元提交失败。").Press("确定");
    page.Publish();
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_FALSE(Document().IsReadOnly());
}

TEST_F(SaveWorkUnit, ALostPermissionIsNotTakenBackThoughItIsFreeAgain)
{
    OpenAndEdit();
    // An empty holder means that the permission is free. The save could take it, but somebody else
    // may have worked on the work unit in between, so it must refuse.
    rox::admin::SetHolder(demo::Pipes, {});
    prompts.Expect("未获得编辑权限").Press("确定");
    page.Save();

    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");
    EXPECT_EQ(VersionCount(), 1u);
}

TEST_F(SaveWorkUnit, AReplayFindsTheWorkUnitByNameAndWaitsForItsJob)
{
    // The recorded ids fit nothing in this store. The project comes from the journal state and the
    // work unit from its name, 管道.
    vesk::CollaborationJournalState::Get()->SetProjectId(demo::Project.toStdWString());
    tund::JournalUtils::SetInReplay(true);
    Run(L"openDatasetCmd",
        {{L"projectId", L"recorded"}, {L"datasetId", L"recorded"}, {L"datasetName", L"管道"}, {L"datasetVersion", 1}});
    AddComponent(Document(), Edit);
    // In a replay the command returns after its job has ended, so the cloud can be read on the
    // next line without waiting.
    Run(L"PublishDatasetCmd");

    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), Edit));
}

TEST_F(CloseWorkUnit, AsksAboutUnsavedEditsAndStaysOpenAfterSaveFirst)
{
    // The setting picks the wording: with auto cache on, the box just warns of lost data; with it
    // off, it also names the setting.
    rox::IApplication::Get()->SetAutoCache(true);
    OpenAndEdit();
    prompts.Expect("您的设计尚未保存，直接关闭可能造成数据丢失，是否继续？").Close();
    Close();
    EXPECT_TRUE(Document().IsModified());

    rox::IApplication::Get()->SetAutoCache(false);
    prompts.Expect("且关闭了自动缓存设置，直接关闭").Press("保存");
    Close();
    // 保存 in this box saves and leaves the work unit open; closing it takes another close.
    EXPECT_EQ(OpenId(), demo::Pipes);
    EXPECT_TRUE(CloudHasEdit());
}

TEST_F(CloseWorkUnit, SwitchingSavesFirstWithoutWaitingForTheUpload)
{
    OpenAndEdit();
    // While the jobs are held the upload cannot finish, so a switch that waited for it would not
    // get to the other work unit.
    rox::Faults::HoldJobs(true);
    prompts.Expect("切换工作单元提示").Press("保存并切换");
    prompts.Expect("工作单元正在上传中").Press("确定");
    Open(demo::Ducts);
    EXPECT_EQ(OpenId(), demo::Ducts);

    rox::Faults::HoldJobs(false);
    EXPECT_TRUE(CloudHasEdit());
    // The permission for the first work unit is given back in the background after the switch,
    // hence the wait.
    EXPECT_TRUE(WaitFor([] { return rox::admin::HolderOf(demo::Pipes).isEmpty(); }));
}

TEST_F(CloseWorkUnit, ARefusedSaveStopsTheSwitch)
{
    OpenAndEdit();
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    prompts.Expect("切换工作单元提示").Press("保存并切换");
    prompts.Expect("保存失败").Press("确定");

    EXPECT_EQ(StatusOf(page.Open(demo::Ducts)), "error");
    EXPECT_EQ(OpenId(), demo::Pipes);
    EXPECT_TRUE(FindByName(Document(), Edit));
    // The switch stopped before it took the permission for the other work unit, which would
    // otherwise stay locked for everyone else.
    EXPECT_EQ(rox::admin::HolderOf(demo::Ducts), "");
}

TEST_F(CloseWorkUnit, OneBehindTheCurrentDocumentIsAskedAboutAndIsTheOneThatIsSaved)
{
    OpenAndEdit();
    // Puts a local document in front of the work unit. The close command must still find the edits
    // behind it.
    jo::JoDocumentUtils::PrepareUiForNewDocument(
        tund::IDocumentManager::Get()->OpenDocument(tund::IDocument::Create(L"本地")));
    Document().SetModified(false);

    prompts.Expect("关闭工作单元提示").Press("保存");
    Close();

    EXPECT_EQ(OpenId(), demo::Pipes);
    // The document in front is gone, and the work unit, which was saved, is the one that remains.
    EXPECT_THAT(tund::IDocumentManager::Get()->GetAllDocuments(), SizeIs(1));
    EXPECT_TRUE(CloudHasEdit());
}

// A read-only document cannot be saved, but a person can change it all the same. No road out asks, so none may drop it.
TEST_F(CloseWorkUnit, AReadOnlyOneThatWasChangedKeepsTheChangesWhicheverWayItCloses)
{
    // With another holder, opening brings up the question about a second opening, and the answer
    // chosen below leads to a read-only document.
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    const auto openReadOnlyAndEdit = [&] {
        prompts.Expect("重复打开提醒").Press("只读打开");
        ASSERT_EQ(page.Open(demo::Pipes), replies::ReadOnly);
        AddComponent(Document(), Edit);
        ASSERT_TRUE(Document().IsModified());
    };
    // The exit comes last because it resets the application, after which no work unit could be
    // opened.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"the close command", [] { Close(); }},
        {"a switch to another work unit", [&] { EXPECT_EQ(page.Open(demo::Ducts), replies::Ok); }},
        {"文件 › 退出",
         [&] {
             Run(L"riCloseApplication");
             EXPECT_FALSE(MainWindow().isVisible());
             application.reset();
         }},
    };
    int kept = 0;
    for (const auto& [road, close] : roads) {
        SCOPED_TRACE(road);
        openReadOnlyAndEdit();
        close();
        // Each road adds one copy and none is removed, so the totals are 1, 2 and 3.
        EXPECT_EQ(RescuedHoldingEdit(), ++kept);
    }
}

// Once the colleague who took the permission had closed the work unit, nobody held it, and the save said only that it
// had no permission: the window stayed editable with nothing kept, and every road out refused or dropped the edit.
TEST_F(CloseWorkUnit, ASaveAfterAColleagueTookThePermissionAndClosedKeepsTheEditOnEveryRoad)
{
    // The five ways to start a save. colleagueSaves alternates, so neighbouring rounds expect
    // different reasons for the rescue.
    const struct
    {
        const char* road;
        bool colleagueSaves;
        std::function<void()> save;
    } roads[] = {
        {"保存 on the page", false, [&] { page.Save(); }},
        {"保存 in the menu", true, [] { Run(L"veskSaveDatasetByClientCommand"); }},
        {"关闭 › 保存", false,
         [&] {
             prompts.Expect("关闭工作单元提示").Press("保存");
             Close();
         }},
        {"保存并切换", true,
         [&] {
             prompts.Expect("切换工作单元提示").Press("保存并切换");
             // The refused save also stops the switch, so the page gets an error and the first
             // work unit stays open.
             EXPECT_EQ(StatusOf(page.Open(demo::Ducts)), "error");
         }},
        {"退出 › 保存", false,
         [&] {
             prompts.Expect("退出提示").Press("保存");
             Run(L"riCloseApplication");
             // The exit stops as well, because the person has to learn of the refusal first.
             EXPECT_TRUE(MainWindow().isVisible());
         }},
    };
    int kept = 0;
    for (const auto& [road, colleagueSaves, save] : roads) {
        SCOPED_TRACE(road);
        OpenAndEdit();
        // The colleague meets the holder's lock and answers both boxes so that the permission is
        // taken away from this process.
        colleague.Answer("重复打开提醒", "解除编辑状态");
        colleague.Answer("解除编辑状态提醒", "解除编辑");
        ASSERT_EQ(colleague.Open(demo::Pipes), replies::Ok);
        if (colleagueSaves) {
            colleague.AddComponent("同事的阀门");
            colleague.Save();
        }
        colleague.Run("veskCloseDatasetCommand");
        ASSERT_EQ(rox::admin::HolderOf(demo::Pipes), "");
        // Counted after the colleague's own save, so a further version could come only from the
        // save that must be refused.
        const size_t versions = VersionCount();
        // Emptied so that the refresh checked below belongs to this round.
        page.pushes.clear();

        prompts.Expect("保存失败").Showing("检测到当前exe未获得编辑权限，暂不支持保存").Press("确定");
        save();
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_EQ(OpenId(), demo::Pipes);
        ASSERT_TRUE(Document().IsReadOnly());
        EXPECT_FALSE(Document().IsModified());
        EXPECT_EQ(RescuedHoldingEdit(), ++kept);
        // The first entry is taken as this round's copy. With an empty list, value gives an empty
        // path instead of reading past the end.
        const QString copy = rox::ILocalCacheManager::Get()->GetRescuedCopies().value(0);
        // Overtaken when the colleague stored a newer version, Released when the permission was
        // merely taken and given up again.
        EXPECT_EQ(rox::ILocalCacheManager::Get()->GetRescueReason(copy),
                  colleagueSaves ? rox::RescueReason::Overtaken : rox::RescueReason::Released);
        // The notices are not cleared between rounds, so their number has to match the number of
        // copies kept so far.
        EXPECT_TRUE(WaitFor([&] { return record.notices.filter("找回的副本").size() == kept; }))
            << record.notices.join('\n').toStdString();
        EXPECT_THAT(page.Pushed("refreshcollaborationpanel"), Not(IsEmpty()));
        EXPECT_TRUE(WaitFor([] { return MainWindow().windowTitle().contains("只读"); }))
            << MainWindow().windowTitle().toStdString();
        EXPECT_EQ(VersionCount(), versions);
        EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");

        Close(); // Nothing is left to ask about.
        EXPECT_FALSE(HasDocument());
    }
}

// Turned read-only, it would close without a word; so it turns read-only only once the edits are kept.
TEST_F(CloseWorkUnit, ARefusedSaveWhoseEditsCannotBeWrittenLeavesTheDocumentAsItWasSoThatClosingAsks)
{
    OpenAndEdit();
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    // Now the save is refused and the copy cannot be written either, which leaves the edits in the
    // open document alone.
    rox::Faults::SetDiskFull(true);
    prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
    page.Save();
    EXPECT_FALSE(Document().IsReadOnly());
    EXPECT_TRUE(Document().IsModified());
    EXPECT_THAT(rox::ILocalCacheManager::Get()->GetRescuedCopies(), IsEmpty());

    prompts.Expect("关闭工作单元提示").Showing("可能造成数据丢失").Close();
    Close();
    EXPECT_EQ(OpenId(), demo::Pipes);
}

// Only 文件 › 退出 asked: the close command and a switch dropped the changes in silence.
TEST_F(CloseWorkUnit, AReadOnlyOneWhoseChangesCannotBeKeptOnAFullHomeIsAskedAboutOnEveryRoadOut)
{
    // A disk of 32 MiB in place of the home folder, which can really be filled, unlike a fault
    // that is merely staged.
    SmallDisk home(os::HomeDirectory(), 32 << 20);
    ASSERT_TRUE(home.Failure().isEmpty()) << home.Failure().toStdString();
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    const std::tuple<const char*, const char*, std::function<void()>> roads[] = {
        {"关闭工作单元提示", "直接关闭", [] { Close(); }},
        {"切换工作单元提示", "直接切换", [&] { page.Open(demo::Ducts); }},
    };
    int kept = 0;
    for (const auto& [title, drop, close] : roads) {
        SCOPED_TRACE(title);
        prompts.Expect("重复打开提醒").Press("只读打开");
        ASSERT_EQ(page.Open(demo::Pipes), replies::ReadOnly);
        AddComponent(Document(), Edit);

        // Filled after opening and editing, so that the copy is what finds no room.
        ASSERT_TRUE(home.Fill());
        prompts.Expect(title).Showing("“管道”是只读的，其修改未能保留为本地副本").Showing(drop).Press("取消");
        close();
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_EQ(OpenId(), demo::Pipes);
        EXPECT_TRUE(Document().IsModified());

        home.Empty();
        // No box is queued this time: with room again, the same road writes the copy and goes
        // through without asking.
        close();
        // Compared with the old id, since the close command leaves nothing open and the switch
        // leaves another work unit.
        EXPECT_NE(OpenId(), demo::Pipes);
        EXPECT_EQ(RescuedHoldingEdit(), ++kept);
    }
}

TEST_F(CloseWorkUnit, AnExitAsksAboutTheChangesOfAReadOnlyOneOnlyWhenNoCopyOfThemCanBeWritten)
{
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);
    prompts.Expect("重复打开提醒").Press("只读打开");
    ASSERT_EQ(page.Open(demo::Pipes), replies::ReadOnly);
    AddComponent(Document(), Edit);

    rox::Faults::SetDiskFull(true);
    prompts.Expect("退出提示").Showing("未能保留为本地副本").Press("取消");
    Run(L"riCloseApplication");
    EXPECT_TRUE(MainWindow().isVisible());
    EXPECT_TRUE(Document().IsModified());

    // The refused exit left the document as it was, so a second exit can still write the copy.
    rox::Faults::SetDiskFull(false);
    Run(L"riCloseApplication");
    EXPECT_FALSE(MainWindow().isVisible());
    const QStringList copies = rox::ILocalCacheManager::Get()->GetRescuedCopies();
    ASSERT_THAT(copies, SizeIs(1));
    EXPECT_TRUE(FindByName(*tund::IDocument::FromFile(copies.first().toStdWString()), Edit));
}

// One setting of auto cache, the words that the exit must show for it, and what the next start
// must then do.
struct ExitCase
{
    bool autoCache;
    const char* told;
    bool offeredAgain; ///< Whether the next start offers the edits from the local cache.
};

class ExitWithUnsavedEdits : public CloseWorkUnit, public testing::WithParamInterface<ExitCase>
{};

// With auto cache on, the exit said that closing would lose the edits, which the next start offered all the same.
TEST_P(ExitWithUnsavedEdits, TellsWhatBecomesOfTheEditsAsTheNextStartFindsThem)
{
    const auto [autoCache, told, offeredAgain] = GetParam();
    rox::IApplication::Get()->SetAutoCache(autoCache);
    OpenAndEdit();
    // Called in both cases. With auto cache off, it must leave nothing that the next start would
    // offer.
    tund::IDatasetManager::Get()->CacheUnsavedEdits(); // As the host does at intervals.

    prompts.Expect("退出提示").Showing(told).Press("直接关闭");
    EXPECT_TRUE(MainWindow().close());
    ASSERT_TRUE(prompts.AllCame());
    application.reset();

    Colleague restarted(demo::Designer1, "home");
    // An answer is prepared just for the case in which the question is expected. In the other, the
    // work unit has to open from the cloud without the edit.
    if (offeredAgain)
        restarted.Answer("本地缓存提醒", "打开本地版本");
    ASSERT_EQ(restarted.Open(demo::Pipes), replies::Ok);
    EXPECT_EQ(restarted.ElementNames().contains(QString::fromWCharArray(Edit)), offeredAgain);
}

INSTANTIATE_TEST_SUITE_P(AutoCache, ExitWithUnsavedEdits,
                         testing::Values(ExitCase{true, "您的设计尚未保存，直接关闭可能造成数据丢失，是否继续？", true},
                                         ExitCase{false, "“管道”有未保存的修改，直接关闭将丢失这些修改。", false}),
                         [](const auto& info) { return info.param.autoCache ? "On" : "Off"; });

// It said only 保存失败, and the person did not learn that the edits were in the open document alone.
TEST_F(CloseWorkUnit, ARefusedSaveWhoseEditsFindNoRoomOnTheHomeSaysSoWithTheReason)
{
    SmallDisk home(os::HomeDirectory(), 32 << 20);
    ASSERT_TRUE(home.Failure().isEmpty()) << home.Failure().toStdString();
    OpenAndEdit();
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);

    ASSERT_TRUE(home.Fill());
    prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
    page.Save();
    // Matched as a whole text, so it must give both the reason and the advice to save a local
    // file.
    EXPECT_THAT(record.notices, Contains("修改未能保留为本地副本：磁盘空间不足。请先另存为本地文件，以免修改丢失"));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_FALSE(Document().IsReadOnly());

    // With room again, the next refused save can write its copy, and only then does the document
    // turn read-only.
    home.Empty();
    prompts.Expect("保存失败").Press("确定");
    page.Save();
    EXPECT_TRUE(Document().IsReadOnly());
    EXPECT_EQ(RescuedHoldingEdit(), 1);
    EXPECT_TRUE(WaitFor([&] { return record.notices.join('\n').contains("找回的副本"); }))
        << record.notices.join('\n').toStdString();
}

// It said "程序仿佛出现了问题，工作单元保存失败。" with the number of the failed write.
TEST_F(SaveWorkUnit, ASaveOntoAReadOnlyHomeCacheSaysWhy)
{
    OpenAndEdit();
    SmallDisk cache(os::HomeDirectory() + "/cache", 8 << 20); // A low disk too: the reason that is told stands.
    ASSERT_TRUE(cache.MakeReadOnly()) << cache.Failure().toStdString();

    // Both parts must stand in the same box: why the save failed and what the person can do about
    // it.
    prompts.Expect("保存失败").Showing("磁盘是只读的，工作单元保存失败。").Showing("请检查磁盘").Press("确定");
    page.Save();
    EXPECT_TRUE(prompts.AllCame());
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(VersionCount(), 1u);
}

/// The folder on the small disk can no longer take a folder of its own: the disk is made read-only, or the folder is
/// given mode 0555, which stops only a process without the right to override modes.
bool MakeUnwritable(SmallDisk& disk, const QString& folder, bool readOnlyDisk)
{
    if (readOnlyDisk)
        return disk.MakeReadOnly();
    // Takes the right to write from owner, group and others but leaves the right to enter and
    // read. A failure to set the mode is returned as false, as with the disk.
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::ExeOther);
}

// The folder of a first save was not made, and the save said "无法创建文件…：路径中的文件夹不存在".
TEST_F(SaveWorkUnit, AFirstSaveIntoACacheThatCannotTakeItsFolderSaysWhy)
{
    const QString folder = os::HomeDirectory() + "/cache";
    const struct
    {
        const char* name;
        bool readOnly;
        // Starts with the colon that follows the path in the message, so the reason must come
        // directly after the folder's name.
        const char* reason;
    } cases[] = {{"read-only disk", true, "：磁盘是只读的，工作单元保存失败。"},
                 {"folder of mode 0555", false, "：没有写入的权限，工作单元保存失败。"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Made anew in each round and taken down at its end, so the mode or state of one case does
        // not reach the next.
        SmallDisk cache(folder, 8 << 20);
        ASSERT_TRUE(cache.Failure().isEmpty()) << cache.Failure().toStdString();
        ASSERT_TRUE(MakeUnwritable(cache, folder, each.readOnly));
        {
            // Gives up the right to override modes for this block, without which mode 0555 would
            // not stop a privileged process. It is restored before the clean-up below.
            const WithoutOverridingModes asAPerson;
            OpenAndEdit();
            prompts.Expect("保存失败").Showing("无法创建文件夹" + folder + "/").Showing(each.reason).Press("确定");
            page.Save();
        }
        EXPECT_TRUE(prompts.AllCame());
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(VersionCount(), 1u);
        // The edit could not be saved, so closing asks. Dropping it lets the next case start
        // without an open document.
        prompts.Expect("关闭工作单元提示").Press("直接关闭");
        Close();
    }
}

// The copy of a refused save found its folder unmade: "无法创建文件…：路径中的文件夹不存在".
TEST_F(CloseWorkUnit, ARescueIntoAFolderThatCannotBeMadeSaysWhy)
{
    const QString folder = os::HomeDirectory() + "/rescued";
    const struct
    {
        const char* name;
        bool readOnly;
        const char* reason;
        QString unit; ///< Each its own, as the edit of one whose rescue failed stays in the cache.
    } cases[] = {{"read-only disk", true, "：磁盘是只读的", demo::Pipes},
                 {"folder of mode 0555", false, "：没有写入的权限", demo::Ducts}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        SmallDisk rescued(folder, 8 << 20);
        ASSERT_TRUE(rescued.Failure().isEmpty()) << rescued.Failure().toStdString();
        ASSERT_TRUE(MakeUnwritable(rescued, folder, each.readOnly));
        // The notice is picked by its text further down, and one left from the previous case would
        // match as well.
        record.Clear();
        {
            const WithoutOverridingModes asAPerson;
            Open(each.unit);
            AddComponent(Document(), Edit);
            // Taking the permission away makes the save refuse, and that refusal is what starts
            // the rescue.
            rox::admin::SetHolder(each.unit, demo::Designer2);
            prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
            page.Save();
        }
        const QString notice = record.notices.filter("修改未能保留为本地副本").value(0);
        EXPECT_TRUE(notice.contains("无法创建文件夹" + folder + "/")) << notice.toStdString();
        EXPECT_THAT(notice, Holding(each.reason));
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(RescuedHoldingEdit(), 0);
        prompts.Expect("关闭工作单元提示").Press("直接关闭");
        Close();
    }
}

// The copy of a refused save went into a folder whose name a file had: the reason was the system's English.
TEST_F(CloseWorkUnit, ARescueIntoAFolderThatIsAFileSaysWhyInChinese)
{
    OpenAndEdit();
    // An empty file with the name of the rescue folder; opening it for writing is enough to create
    // it.
    QFile blocking(os::HomeDirectory() + "/rescued");
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    rox::admin::SetHolder(demo::Pipes, demo::Designer2);

    prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
    page.Save();
    const QString notice = record.notices.filter("修改未能保留为本地副本").value(0);
    EXPECT_THAT(notice, Holding("路径中的文件夹被同名的文件占用"));
    // The system's own words for this error must not reach the person.
    EXPECT_THAT(notice, Not(Holding("Not a directory")));
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(CloseWorkUnit, AnExitThatCannotGiveUpThePermissionSaysThatItIsStillHeld)
{
    Open(demo::Pipes);
    rox::Faults::FailAll(rox::ErrorCode::DiskFull());
    prompts.Expect("关闭软件提示").Showing("编辑权仍被本应用程序占用").Showing("解除编辑状态").Press("确定");
    // The faults stay: this process's client outlives its application, and would give back at once what it
    // owes once the store could be reached.
    application.reset();
    // The store still names this account as holder, which is what the box has just announced.
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), demo::Designer1);

    // The way out that the box describes: a colleague can lift the stale permission and then holds
    // it.
    colleague.Answer("重复打开提醒", "解除编辑状态");
    colleague.Answer("解除编辑状态提醒", "解除编辑");
    EXPECT_EQ(colleague.Open(demo::Pipes), replies::Ok);
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), colleague.Account());
}

} // namespace
} // namespace workunit
