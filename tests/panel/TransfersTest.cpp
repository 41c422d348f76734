/*
 * Drives saves, publishes and retries of one work unit and checks what the page is told, who holds
 * the permission afterwards and what reaches the cloud. The fixture opens the pipes work unit and
 * adds a pipe that is not yet saved. A test then holds or fails the upload through rox::Faults,
 * the server or the store, waits for the jobs and calls Tick, which has the timer handle them.
 * LastJob reads only lists already pushed, so that order matters. In these tests jobstate is 0
 * while a job is held, 2 once the work is stored and 3 after a failure.
 */
#include "support/AddinTest.h"
#include "support/BusyStore.h"

#include "Jobs/VeskCollaborationJobList.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "support/SmallDisk.h"

#include <os/Paths.h>
#include <rox/IJobManager.h>

#include <rox/ICollaborationFileManager.h>
#include <rox/ILocalCacheManager.h>
#include <rox/ITemplateManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDocumentManager.h>

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace support;
using namespace testing;
namespace admin = rox::admin;

namespace {

class Transfers : public AddinTest
{
protected:
    void SetUp() override
    {
        // The base must be set up first, since the page and the document used below come from it.
        AddinTest::SetUp();
        ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
        AddComponent(Document(), L"新水管");
    }

    static vesk::CollaborationJobsTimer& Timer() { return *vesk::CollaborationJobsTimer::Get(); }
    // Invokes the slot by its name through Qt's meta object, so its access level does not matter
    // and a test need not wait for the interval.
    static void Tick() { QMetaObject::invokeMethod(&Timer(), "OnTimeOut"); }

    void CloseDuringTheUpload()
    {
        // The answer has to be queued before the close, because the prompt comes up while
        // CloseCurrentDocument is still running.
        prompts.Expect("关闭工作单元提示").Press("确定");
        tund::IDocumentManager::Get()->CloseCurrentDocument();
    }

    QJsonObject LastJob() const
    {
        // Takes the last entry of the newest push. Before the first push the result is an empty
        // object, whose fields are undefined, so an expectation on them fails instead of reading
        // past the end.
        const std::vector<QJsonObject> pushes = page.Pushed("workunitprogresslist");
        return pushes.empty() ? QJsonObject() : pushes.back()["progresslist"].toArray().last().toObject();
    }

    /// What the transfer list says of the last upload of a file.
    static std::wstring LastUploadFailure()
    {
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetJobsByType(jobs, rox::JobType::File);
        rox::ErrorCode error;
        // Without a file job the error stays as it was constructed, and its message is returned.
        if (!jobs.empty())
            jobs.back()->GetJobError(error);
        return error.GetErrorMessage();
    }
};

/// The rescued copies that hold the new pipe, each with its reason.
std::vector<std::optional<rox::RescueReason>> RescuedWithTheEdit()
{
    // Opens each rescued copy and skips those without the pipe, so a test counts only copies that
    // really hold the edit. A copy without a recorded reason still adds an empty optional, which
    // no expected reason matches.
    std::vector<std::optional<rox::RescueReason>> reasons;
    for (const QString& path : rox::ILocalCacheManager::Get()->GetRescuedCopies()) {
        if (FindByName(*tund::IDocument::FromFile(path.toStdWString()), L"新水管"))
            reasons.push_back(rox::ILocalCacheManager::Get()->GetRescueReason(path));
    }
    return reasons;
}

/// The store on a disk of its own, which a test may fill.
class TransfersToASmallStore : public Transfers
{
protected:
    // 8 << 20 is 8,388,608. As a member the disk is constructed before SetUp runs, so it is in
    // place when the work unit is opened, and it outlives TearDown.
    SmallDisk storeDisk{os::StoreDirectory(), 8 << 20};
};

} // namespace

TEST_F(Transfers, APublishUnderWayHoldsBackLogoutExitAndThePermission)
{
    // Jobs are held before the publish, so that the upload is still under way through all the
    // attempts to leave that follow.
    rox::Faults::HoldJobs(true);
    prompts.Expect("选择工作单元").Press("提交");
    page.Publish();
    EXPECT_EQ(LastJob()["jobstate"], 0);
    EXPECT_EQ(LastJob()["isforpublished"], true);

    // The prompt is confirmed and the person stays logged in all the same: while the job runs, 确定
    // does not carry the logout through.
    prompts.Expect("退出账号提示").Press("确定");
    page.Send("logout");
    EXPECT_TRUE(rox::IUserAuthorization::Get()->IsLoggedIn());

    prompts.Expect("关闭软件提示").Press("确定");
    // QWidget::close returns false when the window refuses the close event.
    EXPECT_FALSE(MainWindow().close());

    // Closing the document succeeds during the upload, but a tick must not free the permission
    // before the job has ended, or another person could start editing before the version is
    // stored.
    CloseDuringTheUpload();
    Tick();
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);

    rox::Faults::HoldJobs(false);
    // No Tick is called here: the running timer has to notice the end of the job and free the
    // permission by itself.
    EXPECT_TRUE(WaitFor([] { return admin::HolderOf(demo::Pipes).isEmpty(); }));
    EXPECT_EQ(LastJob()["jobstate"], 2);
    EXPECT_TRUE(Timer().TryStart()) << "it had stopped";

    // The job is handled, so it frees no permission that is taken later.
    ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
    Document().SetKind(tund::DocumentKind::Background);
    Tick();
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);
}

TEST_F(Transfers, AWorkUnitThatIsStillOpenKeepsItsPermission)
{
    page.Save();
    // Waits for the jobs of this work unit, so the next tick meets a finished job.
    Timer().WaitJobsFinished(QString(demo::Pipes).toStdWString());

    // While stopping is forbidden, a tick reports no result. Once it is allowed, two ticks give
    // exactly one workunitcommitted between them, so the message is not repeated.
    Timer().setForbidStop(true);
    Tick();
    EXPECT_THAT(page.Pushed("workunitcommitted"), IsEmpty());
    Timer().setForbidStop(false);
    Tick();
    Tick();
    EXPECT_THAT(page.Pushed("workunitcommitted"),
                ElementsAre(QJsonObject{{"datasetid", demo::Pipes}, {"status", "ok"}}));
    // The job is finished, but the document is still open for editing, and that alone keeps the
    // permission.
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);

    // Compares the raw text, not parsed JSON, so the order of the fields counts too. The brackets
    // close after one entry: a single save must give a single line.
    EXPECT_THAT(page.pushes.filter("workunitprogresslist").last().toStdString(),
                MatchesRegex(
                    R"(.*"progresslist":\[\{"jobid":"[^"]+","datasetid":"unit-pipes","datasetver":[0-9]+,"jobstate":2,)"
                    R"("isforpublished":false,"errormessage":"","iscanretry":false,"createjobtime":"[0-9]+"\}\]\}\})"));
    EXPECT_THAT(page.Pushed("uploadprogresslist"), IsEmpty());

    // With no job under way the refusal has another reason, the open work unit, and so another
    // prompt than during a publish.
    prompts.Expect("需要先关闭所有工作单元，才能退出账号").Press("确定");
    page.Send("logout");
    EXPECT_TRUE(rox::IUserAuthorization::Get()->IsLoggedIn());
}

TEST_F(Transfers, ASaveThatFailsOnTheNetworkCanBeRetried)
{
    // The last argument limits the fault to one failure, so the retry further down gets through.
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    Tick();
    // Kept as a copy, since LastJob gives a newer state as soon as another list is pushed.
    const QJsonObject failed = LastJob();
    EXPECT_EQ(failed["jobstate"], 3);
    EXPECT_EQ(failed["errormessage"], "设备网络异常，保存失败，请检查设备网络后重试");
    EXPECT_EQ(failed["iscanretry"], true);

    // The reply to retryjob is "error" even though this retry goes on to succeed. The outcome has
    // to be read from the progress list, not from the reply.
    EXPECT_EQ(StatusOf(page.Send("retryjob", {{"jobid", failed["jobid"]}, {"createjobtime", failed["createjobtime"]}})),
              "error");
    // Nothing calls Tick after the retry, so the state 2 can only arrive if the timer is running
    // again.
    EXPECT_TRUE(WaitFor([this] { return LastJob()["jobstate"] == 2; }));
    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), L"新水管"));
}

TEST_F(Transfers, ClosingDuringARetryFreesThePermissionAfterIt)
{
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Network(), 1);
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    Tick();

    // The first failure has been handled by now. Holding the jobs from here keeps the retry, and
    // not the first save, under way while the document is closed.
    rox::Faults::HoldJobs(true);
    page.Send("retryjob", {{"jobid", LastJob()["jobid"]}, {"createjobtime", LastJob()["createjobtime"]}});
    CloseDuringTheUpload();
    Tick();
    // A job that was handled once and then retried counts as unfinished again, so the permission
    // must outlast the close.
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer1);

    rox::Faults::HoldJobs(false);
    ASSERT_TRUE(WaitForJobs());
    Tick();
    EXPECT_EQ(admin::HolderOf(demo::Pipes), "");
    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), L"新水管"));
}

TEST_F(Transfers, AJobThatEndsInTheMiddleOfATickIsLeftForTheNext)
{
    rox::Faults::HoldJobs(true);
    page.Save();
    vesk::CollaborationJobsTimer::Destroy(); // This test takes the steps of a tick itself.

    vesk::CollaborationJobList& jobs = *vesk::CollaborationJobList::Get();
    // UpdateJobs fixes what this tick knows: the job is still held, so none is finished. The job
    // ends only after this, between two steps of the same tick.
    jobs.UpdateJobs();
    EXPECT_THAT(jobs.GetFinishedJobs(), IsEmpty());
    rox::Faults::HoldJobs(false);
    ASSERT_TRUE(WaitForJobs());
    // May mark only the jobs that the last UpdateJobs saw as finished. If it also marked the one
    // that has just ended, its result would never be reported and its permission never freed.
    jobs.MarkFinishedJobsHandled();
    EXPECT_FALSE(jobs.IsAllJobsFinished()) << "the timer would stop";

    jobs.UpdateJobs();
    EXPECT_THAT(jobs.GetFinishedJobs(), ElementsAre(QString(demo::Pipes).toStdWString()));
}

TEST_F(Transfers, ASaveThatTheServerRefusesOffersNoRetry)
{
    // A server answer of 500 is treated differently from a network error: the line shows the code
    // and offers no retry.
    rox::Faults::FailOperation("UploadDatasetJob", rox::ErrorCode::Http(500));
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    Tick();
    EXPECT_EQ(LastJob()["errormessage"], "连接服务器时出现问题，保存失败(error code: 500)");
    EXPECT_EQ(LastJob()["iscanretry"], false);
}

TEST_F(Transfers, ASaveOnABusyStoreSaysSoAndCanBeRetried)
{
    // The connection has a name of its own, so it does not replace Qt's default connection.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
    other.setDatabaseName(os::StoreDirectory() + "/store.db");
    ASSERT_TRUE(other.open());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it
    // until the transaction ends. The save then finds the store busy.
    ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE"));
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    Tick();
    const QJsonObject failed = LastJob();
    EXPECT_EQ(failed["errormessage"], "协同存储正忙，保存失败，请稍后重试");
    EXPECT_EQ(failed["iscanretry"], true);

    // The reply of a retry into a store that is still busy said nothing: no number, no text.
    const QJsonObject retry{{"jobid", failed["jobid"]}, {"createjobtime", failed["createjobtime"]}};
    const QString refused = page.Send("retryjob", retry);
    EXPECT_EQ(DataOf(refused)["errormessage"], "协同存储正忙");
    EXPECT_EQ(DataOf(refused)["errornumber"], rox::HttpError::Unavailable);
    // The refused retry leaves the line as it was, failed and still offering 重试, so the same job
    // can be tried again.
    EXPECT_EQ(LastJob()["jobstate"], 3);
    EXPECT_EQ(LastJob()["iscanretry"], true);

    // Closing the connection ends its open transaction and so frees the write lock.
    other.close();
    page.Send("retryjob", retry);
    EXPECT_TRUE(WaitFor([this] { return LastJob()["jobstate"] == 2; }));
    EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), L"新水管"));
}

// The retried job was refused as the version that its first failure had handled, so the edit stayed in an editable
// window and as unsent work, which the next open drops with 打开云端版本. Once the colleague had closed the work unit
// again, the retry was told of a newer version and left the window editable, or without a save of the colleague's
// stored the edit as the next version, though nobody held the permission.
TEST_F(Transfers, ARetryRefusedForATakenPermissionEndsAsTheFirstRefusalDoes)
{
    // The answers are queued before Open, which asks both questions. A failing ASSERT leaves only
    // this lambda, so the round itself would go on.
    const auto colleagueTakesThePipes = [this] {
        colleague.Answer("重复打开提醒", "解除编辑状态");
        colleague.Answer("解除编辑状态提醒", "解除编辑");
        ASSERT_EQ(colleague.Open(demo::Pipes), replies::Ok);
    };
    const struct
    {
        const char* what; ///< What the colleague does.
        std::function<void()> does;
        const char* line;
        rox::RescueReason reason;
    } colleagues[] = {
        {"takes the permission", [] { admin::SetHolder(demo::Pipes, demo::Designer2); },
         "工作单元正在其他应用程序中编辑，本次修改保留在本地", rox::RescueReason::Taken},
        {"takes it and saves",
         [] {
             admin::SetHolder(demo::Pipes, demo::Designer2);
             admin::Version version;
             // The same content is stored again, so only the version count grows. Here the
             // permission is taken and the cloud is newer as well, and the newer version decides
             // the line and the reason.
             version.bytes = CloudDocument(demo::Pipes)->ToBytes();
             admin::PutVersion(demo::Pipes, version);
         },
         "云端已有更新的版本，本次修改保留在本地", rox::RescueReason::Overtaken},
        {"takes it in an application of their own and closes it",
         [&] {
             // After the close nobody holds the permission and no version was added, yet the retry
             // must not store the edit: the permission that the save relied on has been released.
             colleagueTakesThePipes();
             colleague.Run("veskCloseDatasetCommand");
         },
         "本应用程序的编辑权限已被解除，本次修改保留在本地", rox::RescueReason::Released},
        {"takes it there, saves and closes it",
         [&] {
             colleagueTakesThePipes();
             colleague.AddComponent("同事的阀门");
             // The save adds a version, so although the permission is free again the reason is
             // Overtaken and not Released.
             colleague.Save();
             colleague.Run("veskCloseDatasetCommand");
         },
         "云端已有更新的版本，本次修改保留在本地", rox::RescueReason::Overtaken},
    };
    for (const auto& [what, does, line, reason] : colleagues) {
        SCOPED_TRACE(what);
        BusyStore store;
        ASSERT_TRUE(store.IsBusy());
        page.Save();
        ASSERT_TRUE(WaitForJobs());
        Tick();
        const QJsonObject failed = LastJob();
        ASSERT_EQ(failed["iscanretry"], true);
        // The store must be free before the retry, which would otherwise be refused as busy and
        // never reach the check of permission and version.
        store.End();
        does();
        // Counted after the colleague's turn, so the comparison below concerns the retry alone.
        const size_t versions = admin::GetVersions(demo::Pipes).size();

        // Cleared so that a panel refresh found below can only come from what follows.
        page.pushes.clear();
        page.Send("retryjob", {{"jobid", failed["jobid"]}, {"createjobtime", failed["createjobtime"]}});
        ASSERT_TRUE(WaitForJobs());
        Tick();
        EXPECT_EQ(admin::GetVersions(demo::Pipes).size(), versions);
        EXPECT_EQ(LastJob()["errormessage"], line);
        EXPECT_EQ(LastJob()["iscanretry"], false);
        // The window gives up the edit completely: read-only and unmodified, with the work kept
        // only in the rescued copy.
        EXPECT_TRUE(Document().IsReadOnly());
        EXPECT_FALSE(Document().IsModified());
        EXPECT_THAT(RescuedWithTheEdit(), ElementsAre(reason));
        EXPECT_THAT(page.Pushed("refreshcollaborationpanel"), Not(IsEmpty()));
        // The title may change later than the document's state, hence the wait.
        EXPECT_TRUE(WaitFor([] { return MainWindow().windowTitle().contains("只读"); }))
            << MainWindow().windowTitle().toStdString();

        // The next try starts from a work unit that is ours again, with the pipe that is still to be saved.
        tund::IDocumentManager::Get()->CloseCurrentDocument();
        // A copy left from this round would give the next one two reasons where exactly one is
        // expected.
        for (const QString& path : rox::ILocalCacheManager::Get()->GetRescuedCopies())
            QFile::remove(path);
        admin::SetHolder(demo::Pipes, {});
        ASSERT_EQ(page.Open(demo::Pipes), replies::Ok);
        AddComponent(Document(), L"新水管");
    }
}

// The page went on offering 重试 for the job whose work had become the copy, and pressed, the line told of a busy store
// that nothing held.
TEST_F(Transfers, ASaveThatGivesUpTheEditingTakesTheRetryFromTheLineOfTheJobItRetired)
{
    BusyStore store;
    ASSERT_TRUE(store.IsBusy());
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    Tick();
    ASSERT_EQ(LastJob()["iscanretry"], true);
    // With the store free, the second save can fail only because of the permission.
    store.End();

    admin::SetHolder(demo::Pipes, demo::Designer2);
    AddComponent(Document(), L"又一根水管");
    // This save is refused with a prompt and adds no line, so LastJob below still shows the job of
    // the first save.
    prompts.Expect("保存失败").Showing("未获得编辑权限").Press("确定");
    page.Save();
    EXPECT_TRUE(Document().IsReadOnly());
    EXPECT_THAT(RescuedWithTheEdit(), ElementsAre(rox::RescueReason::Taken));
    EXPECT_EQ(LastJob()["jobstate"], 3);
    // Tick is not called after the second save, so the list without 重试 has to be pushed by the
    // time the save returns.
    EXPECT_EQ(LastJob()["iscanretry"], false);
}

// After a new login, and with the member added again, the line of a save refused for its session or its right offered
// no 重试, and 保存 did nothing since the document counted as unmodified: the work had no road to the cloud.
TEST_F(Transfers, ASaveRefusedForItsSessionOrItsRightIsStoredByARetryOnceTheReasonIsGone)
{
    const auto expectLogin = [this] {
        prompts.Expect("登录信息过期，请重新登录").Do([](QWidget& dialog) {
            auto* password = dialog.findChild<QLineEdit*>("lineEdit_password");
            // Types the password and presses Return, as a person would, to confirm the login.
            password->setText(demo::Password);
            QTest::keyClick(password, Qt::Key_Return);
        });
    };
    const auto retry = [this](const QJsonObject& job) {
        page.Send("retryjob", {{"jobid", job["jobid"]}, {"createjobtime", job["createjobtime"]}});
    };
    const struct
    {
        const char* end;
        std::function<void()> make;
        const char* line;
        std::function<void(const QJsonObject&)> goAway; ///< Ends the reason, and has the job retried.
    } ends[] = {
        // The retry asks for the password itself.
        {"ended sessions", [] { admin::ExpireSessions(); }, "登录信息过期，请重新登录",
         [&](const QJsonObject& job) {
             expectLogin();
             retry(job);
         }},
        // A request of the page has asked for it first.
        {"new password", [] { admin::SetPassword(demo::Designer1, demo::Password); }, "登录信息过期，请重新登录",
         [&](const QJsonObject& job) {
             // The password was set to the same text, so typing it again logs in, although the old
             // session has ended.
             expectLogin();
             EXPECT_EQ(StatusOf(page.Send("getaccesstoken")), "ok");
             // Logging in does not start the job again. The line keeps its 重试 until it is pressed.
             EXPECT_EQ(LastJob()["iscanretry"], true);
             retry(job);
         }},
        // Retried while the reason holds, it is refused again, and the line says so once more.
        {"removed member", [] { admin::RemoveMember(demo::Project, demo::Designer1); }, "您没有此项目的相应权限",
         [&](const QJsonObject& job) {
             retry(job);
             ASSERT_TRUE(WaitForJobs());
             Tick();
             EXPECT_EQ(LastJob()["jobstate"], 3);
             EXPECT_EQ(LastJob()["errormessage"], "您没有此项目的相应权限");
             EXPECT_EQ(LastJob()["iscanretry"], true);
             admin::SetMember(demo::Project, demo::Designer1, {"CollaborationSetting"});
             retry(job);
         }},
    };
    for (const auto& [end, make, line, goAway] : ends) {
        SCOPED_TRACE(end);
        // Each round has its own name, such as 管段-removed member. With one name for all, a pipe
        // stored by an earlier round would satisfy the search in the cloud.
        const std::wstring edit = L"管段-" + QString(end).toStdWString();
        AddComponent(Document(), edit);
        // The save starts while session and membership are still good, and the reason strikes
        // before the upload goes on.
        rox::Faults::HoldJobs(true);
        page.Save();
        make();
        rox::Faults::HoldJobs(false);
        ASSERT_TRUE(WaitForJobs());
        Tick();
        const QJsonObject failed = LastJob();
        EXPECT_EQ(failed["errormessage"], line);
        EXPECT_EQ(failed["iscanretry"], true);

        goAway(failed);
        EXPECT_TRUE(WaitFor([this] { return LastJob()["jobstate"] == 2; }));
        // The retry continues the same job, so the page updates its line instead of getting a
        // second one.
        EXPECT_EQ(LastJob()["jobid"], failed["jobid"]);
        EXPECT_TRUE(FindByName(*CloudDocument(demo::Pipes), edit));
        // Unlike a refusal for a taken permission, this one leaves the window editable.
        EXPECT_FALSE(Document().IsReadOnly());
    }
}

TEST_F(TransfersToASmallStore, AFullStoreIsToldAsTheStoresAndNotAsThePersonsDisk)
{
    // Without the small disk the test could not fill the store, so it stops here with the reason.
    ASSERT_TRUE(storeDisk.Failure().isEmpty()) << storeDisk.Failure().toStdString();
    const std::wstring path = Sandbox::Path("说明.vesk").toStdWString();
    ASSERT_TRUE(Document().WriteFile(path));
    ASSERT_TRUE(storeDisk.Fill());

    page.Save();
    // Uploads a plain file beside the work unit, since both kinds of job must name the store as
    // the cause.
    ASSERT_TRUE(
        rox::ICollaborationFileManager::UpdateFileByJob("demo-project", L"folder-documents", L"file-notes", path));
    ASSERT_TRUE(WaitForJobs());
    Tick();
    EXPECT_EQ(LastJob()["errormessage"], "协同存储空间不足，保存失败(error code: 507)");
    EXPECT_EQ(LastJob()["iscanretry"], false);
    // The file's error gives the bare reason, while the work unit's line adds that the save failed
    // and the code 507, HTTP's insufficient storage.
    EXPECT_EQ(LastUploadFailure(), L"协同存储空间不足");
    EXPECT_FALSE(FindByName(*CloudDocument(demo::Pipes), L"新水管"));
    storeDisk.Empty(); // So that the permission can be given back.
}

TEST_F(Transfers, ASaveWhosePermissionWasTakenMeanwhileSaysThatTheEditStaysHere)
{
    rox::Faults::HoldJobs(true);
    page.Save();
    // The holder changes while the upload is held, so the save began with the permission and loses
    // it before the version is stored.
    admin::SetHolder(demo::Pipes, demo::Designer2);
    rox::Faults::HoldJobs(false);
    ASSERT_TRUE(WaitForJobs());
    Tick();

    EXPECT_EQ(LastJob()["jobstate"], 3);
    EXPECT_EQ(LastJob()["errormessage"], "工作单元正在其他应用程序中编辑，本次修改保留在本地");
    EXPECT_EQ(LastJob()["iscanretry"], false);
    EXPECT_FALSE(FindByName(*CloudDocument(demo::Pipes), L"新水管"));
    // The refused save must not take the permission back from its new holder.
    EXPECT_EQ(admin::HolderOf(demo::Pipes), demo::Designer2);
}

TEST_F(Transfers, FilesAndTemplatesShareTheUploadList)
{
    const std::wstring path = Sandbox::Path("样板.vesk").toStdWString();
    ASSERT_TRUE(Document().WriteFile(path));
    rox::ErrorCode error;
    // The file is queued before the template, and the pattern below expects them in that order.
    ASSERT_TRUE(
        rox::ICollaborationFileManager::UpdateFileByJob("demo-project", L"folder-documents", L"file-notes", path));
    ASSERT_TRUE(rox::ITemplateManager::Get()->UploadTemplate(L"样板", L"demo-project", path, error));
    ASSERT_TRUE(WaitForJobs());
    Tick();

    // value(0) gives an empty string when nothing was pushed, so the match fails without an
    // invalid access. The template has an empty fileid and a filetype, the file an id and no
    // filetype.
    EXPECT_THAT(page.pushes.filter("uploadprogresslist").value(0).toStdString(),
                ContainsRegex(R"(\[\{"fileid":"file-notes","filename":"[^"]+","projectid":"demo-project","jobstate":2,)"
                              R"("createjobtime":"[0-9]+"\},\{"fileid":"","filename":"样板","filetype":"template",)"
                              R"("projectid":"demo-project","jobstate":2,"createjobtime":"[0-9]+"\}\])"));
    EXPECT_THAT(page.Pushed("workunitprogresslist"), IsEmpty());
}
