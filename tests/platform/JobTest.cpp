/*
 * Exercises the jobs that carry saves and files to the store, along with the local cache and the
 * downloads. Tests start work through a dataset or the file managers, steer it with Faults (held
 * jobs, held transfers, a lost network, a full disk) and play other people or the server through
 * admin. They then compare the cloud versions, the local copy, the rescued copies and the content
 * folder. A hold is set before the work starts and lifted before its end is awaited, or the wait
 * could not succeed. The fixture's error is shared, so a later call may overwrite what an earlier
 * one left.
 */
#include "StoreFixture.h"

#include <support/Printers.h>
#include <support/SmallDisk.h>
#include <support/Wait.h>

#include <rox/IApplication.h>
#include <rox/ICollaborationFileManager.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IFileManager.h>
#include <rox/ILocalCacheManager.h>
#include <rox/IOfflineCacheManager.h>
#include <rox/ITemplateManager.h>

#include <os/Paths.h>

#include <QDirIterator>

#include <sys/stat.h>

using namespace rox;
using support::Sandbox;
using support::WaitFor;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr int MiB = 1 << 20;

class Job : public StoreFixture
{
protected:
    // Waits for one particular state. A job that ends in another state makes this use up its whole
    // wait and answer false, so EndOf suits a test that wants to see which end it was.
    static bool Reaches(const IJobEntity& job, JobState state)
    {
        return WaitFor([&] { return job.GetJobState() == state; });
    }

    // Accepts either end, so that a job which finishes unexpectedly is reported at once. If
    // neither comes, a failure is recorded and the state of the moment is returned.
    static JobState EndOf(const IJobEntity& job)
    {
        EXPECT_TRUE(
            WaitFor([&] { return job.GetJobState() == JobState::Failed || job.GetJobState() == JobState::Finished; }));
        return job.GetJobState();
    }

    // Answers the contents and not the paths, so that tests can compare them with what was saved.
    static std::vector<std::string> Rescued()
    {
        std::vector<std::string> texts;
        for (const QString& path : ILocalCacheManager::Get()->GetRescuedCopies())
            texts.push_back(ReadFile(path).toStdString());
        return texts;
    }

    /// Leaves the bytes behind as the unsent work of a failed save.
    static void FailToSave(const QByteArray& bytes)
    {
        const auto dataset = Open();
        Faults::SetNetworkDown(true);
        // The get() waits for the failure before the network comes back; otherwise the save might
        // still get through.
        EXPECT_FALSE(Save(*dataset, bytes).get().succeeded);
        Faults::SetNetworkDown(false);
    }

    /// The files in the store's folder of contents, those of unfinished writes included.
    static QStringList ContentFiles()
    {
        // Sorted by name, so that two listings taken at different times can be compared directly.
        return QDir(os::StoreDirectory() + "/content").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static int VersionOfNotes()
    {
        // The result of the search is used unchecked, so the project must contain file-notes.
        const auto files = admin::GetFiles("demo-project");
        return std::find_if(files.begin(), files.end(), [](const auto& file) { return file.id == "file-notes"; })
            ->version;
    }

    /// Queues a new version of the notes, and answers its path once the upload is held in its transfer.
    static std::wstring StartHeldUploadOfNotes()
    {
        // The file has 3 MiB and the hold is at 1 MiB, which stops the upload with data still to
        // come. The hold and the count of blocks both precede the job: a count taken later could
        // already include the block that is waited for.
        const std::wstring path = WriteFile("large.txt", QByteArray(3 * MiB, 'x'));
        Faults::HoldTransfersAt(MiB);
        const int blocks = Faults::GetCallCount("TransferBlock");
        EXPECT_TRUE(
            ICollaborationFileManager::UpdateFileByJob("demo-project", L"folder-documents", L"file-notes", path));
        EXPECT_TRUE(WaitFor([&] { return Faults::GetCallCount("TransferBlock") > blocks; }));
        return path;
    }

    /// Flips one bit in the middle of the content that holds these bytes, keeping its size.
    static bool DamageContentOf(const QByteArray& bytes)
    {
        // Finds the content by comparing whole files, so the bytes must be exactly those stored.
        // Reading has moved the position to the end, hence the seek. In a run of 'x' (0x78) the
        // middle byte becomes 'y' (0x79), which a check of the size would not notice.
        for (const QString& name : ContentFiles()) {
            QFile file(os::StoreDirectory() + "/content/" + name);
            if (file.open(QIODevice::ReadWrite) && file.readAll() == bytes)
                return file.seek(bytes.size() / 2) && file.putChar(char(bytes[bytes.size() / 2] ^ 1));
        }
        return false;
    }
};

TEST_F(Job, SavesArriveInOrderWhileTheUiThreadIsBlocked)
{
    const auto dataset = Open();
    // Held jobs let three saves queue up before the first one runs. The cloud has version 1, so
    // they are to become 2, 3 and 4, and the last job names its 4 while still waiting.
    Faults::HoldJobs(true);
    Save(*dataset, "a");
    Save(*dataset, "b");
    const auto last = Save(*dataset, "c");
    EXPECT_EQ(dynamic_cast<IUploadDatasetJobEntity&>(*Jobs().back()).GetDatasetVersion(), 4);
    EXPECT_EQ(Jobs().front()->GetJobState(), JobState::Queued);
    EXPECT_TRUE(dataset->HasLocalCache());

    Faults::HoldJobs(false);
    // This get() blocks the thread without running its event loop, so the jobs have to finish
    // without any help from it.
    EXPECT_EQ(last.get().version, 4);
    EXPECT_THAT(CloudVersions(), ElementsAre("first", "a", "b", "c"));
    EXPECT_FALSE(dataset->HasLocalCache());
    EXPECT_EQ(dataset->GetLocalVersion(), 4);
    EXPECT_EQ(LocalCopy(), "c");
    EXPECT_THAT(Rescued(), IsEmpty());
}

// Nobody else held the permission, and the retry stored the work all the same.
TEST_F(Job, AFailedSaveIsRetriedOnlyWhileItsApplicationHoldsThePermission)
{
    FailToSave("work");
    // Giving up the permission after the failure leaves a job that could run again but may no
    // longer store anything.
    IDatasetPermission::ReleaseDatasetPermission(Unit, error);
    const auto job = Jobs().back();
    job->GetJobError(error);
    EXPECT_EQ(error.GetHttpError()->GetHttpCode(), HttpError::CannotConnect);

    // The second argument decides here: 0 is refused, while the fixture's Retry is accepted for
    // the same job.
    EXPECT_FALSE(IApplicationJob::Get()->RetryJob(job->GetJobId(), 0));
    ASSERT_TRUE(Retry(*job));
    // An accepted retry is not yet a success. The job runs again, fails for the missing
    // permission, and that error takes the place of the connection error.
    ASSERT_TRUE(Reaches(*job, JobState::Failed));
    job->GetJobError(error);
    EXPECT_EQ(error.GetErrorMessage(), L"本应用程序的编辑权限已被解除，本次修改保留在本地");
    EXPECT_THAT(CloudVersions(), ElementsAre("first"));
    EXPECT_TRUE(IDataset::Create(Unit)->HasLocalCache()) << "the work stays to be offered at the next open";

    ASSERT_EQ(TakePermission(), EDatasetPermission::Editable);
    ASSERT_TRUE(Retry(*job));
    ASSERT_TRUE(Reaches(*job, JobState::Finished));
    EXPECT_THAT(CloudVersions(), ElementsAre("first", "work"));
    // A finished job cannot be retried, which would store the same work twice.
    EXPECT_FALSE(Retry(*job));
}

TEST_F(Job, ALaterSaveReplacesAFailedOne)
{
    const auto dataset = Open();
    // The fault strikes once, so the older save fails and the newer one goes through. It becomes
    // version 2, because the failed one never used up a number.
    Faults::FailOperation("UploadDatasetJob", ErrorCode::Server(), 1);
    Faults::HoldJobs(true);
    Save(*dataset, "older");
    const auto newer = Save(*dataset, "newer");
    Faults::HoldJobs(false);

    EXPECT_EQ(newer.get().version, 2);
    // Running the older job again would put outdated work over the newer version, so the retry is
    // refused.
    EXPECT_FALSE(Retry(*Jobs().front()));
    EXPECT_THAT(CloudVersions(), ElementsAre("first", "newer"));
}

TEST_F(Job, NeverOverwritesAColleagueAndTheOvertakenWorkIsRescued)
{
    const auto dataset = Open();
    // With the permission in a colleague's hands the save fails and its bytes stay in the local
    // cache.
    admin::SetHolder(Unit, "designer2");
    EXPECT_FALSE(Save(*dataset, "mine").get().succeeded);
    ColleagueSaves("theirs");
    // Nobody holds the unit at the time of the retry, yet the colleague's version is already
    // stored and must not be covered by work based on the one before.
    admin::SetHolder(Unit, {});
    ASSERT_TRUE(Retry(*Jobs().back()));
    ASSERT_TRUE(Reaches(*Jobs().back(), JobState::Failed));
    EXPECT_THAT(CloudVersions(), ElementsAre("first", "theirs"));

    QString announced;
    // As the context of the connection the receiver makes the lambda run in this thread, and it
    // ends the connection when the test ends, before the captured string is gone.
    QObject receiver;
    QObject::connect(ILocalCacheManager::Get(), &ILocalCacheManager::CopyRescued, &receiver,
                     [&](const QString& path) { announced = path; });
    // Opening the unit takes the overtaken work out of the cache and keeps it as a rescued copy.
    // From then on the job has nothing left to retry.
    EXPECT_FALSE(Open()->HasLocalCache());
    ASSERT_TRUE(WaitFor([&] { return !announced.isEmpty(); }));
    EXPECT_EQ(ReadFile(announced), "mine");
    EXPECT_FALSE(Retry(*Jobs().back()));
}

TEST_F(Job, UnsentWorkOutlastsCleaningAndALoadOfTheCloudVersion)
{
    FailToSave("unsent");
    // Aged far beyond the limit of 60 that the cleaning is given, so the copy survives for being
    // unsent and not for being fresh.
    admin::AgeCachedCopy(Unit, 1'000'000);
    EXPECT_TRUE(ILocalCacheManager::Get()->CleanExpiredCache({}, 60));
    const auto dataset = Open();
    EXPECT_TRUE(dataset->HasLocalCache());

    // The new save needs the place of the local copy, so the unsent bytes have to be rescued
    // before they are replaced.
    EXPECT_TRUE(Save(*dataset, "made from the cloud version").get().succeeded);
    EXPECT_THAT(Rescued(), ElementsAre("unsent"));
}

TEST_F(Job, UnsentWorkThatIsOpenedAgainGoesOn)
{
    FailToSave("unsent");
    // The dataset is created without Open, because the test wants the local copy, based on version
    // 1, and not the one in the cloud.
    const auto dataset = IDataset::Create(Unit);
    EXPECT_EQ(dataset->LoadLocalCopy(1, error)->bytes, "unsent");
    Faults::HoldJobs(true);
    const auto saved = Save(*dataset, "continued");
    // Written while the save is still queued. Its arrival must raise the local version to 2
    // without putting "continued" over the later edit.
    EXPECT_TRUE(dataset->WriteLocalCopy("edited since", error));
    Faults::HoldJobs(false);

    EXPECT_TRUE(saved.get().succeeded);
    EXPECT_EQ(dataset->GetLocalVersion(), 2) << "else the cloud would seem to have overtaken it";
    EXPECT_EQ(LocalCopy(), "edited since");
    EXPECT_THAT(Rescued(), IsEmpty());
}

TEST_F(Job, ASaveIsStillOfferedWhenTheOneBeforeArrivedUnnoticed)
{
    const auto dataset = Open();
    Faults::HoldJobs(true);
    Save(*dataset, "first");
    const auto second = Save(*dataset, "second");

    // The cache is put back to what a kill just after the first one's arrival leaves.
    QDirIterator files(Sandbox::Path("home"), {"unsent"}, QDir::Files, QDirIterator::Subdirectories);
    QFile unsent(files.next());
    // Read while both saves are waiting, so writing these bytes back later wipes out the note that
    // the first one has arrived.
    const QByteArray before = ReadFile(unsent.fileName());
    // Set to strike after the first save is through: the checks below find version 2 in the cloud,
    // while the second save has failed.
    Faults::AtCall(2, [] { Faults::FailCall(1); });
    Faults::HoldJobs(false);
    ASSERT_FALSE(second.get().succeeded);
    ASSERT_TRUE(unsent.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && unsent.write(before) == before.size());

    EXPECT_EQ(dataset->GetCloudVersionInfo()->GetVersion(), 2);
    // Local and cloud version agree on 2, so the first save's own arrival is not mistaken for a
    // colleague's, and the second stays on offer.
    EXPECT_EQ(dataset->GetLocalVersion(), 2);
    EXPECT_EQ(LocalCopy(), "second");
}

TEST_F(Job, AFullDiskRefusesTheSaveAndClosingSettlesHeldOnes)
{
    const auto dataset = Open();
    Faults::HoldJobs(true);
    const auto held = Save(*dataset, "held");
    Faults::SetDiskFull(true);
    // A future that is not valid means the save was refused on the spot, before any job was made
    // for it. The one held earlier had its local copy written while there was still room.
    EXPECT_FALSE(dataset->Upload({"too much"}, error).valid());
    EXPECT_EQ(error.GetValue(), errors::WriteCache);
    EXPECT_EQ(ILocalCacheManager::Get()->CheckDiskSpace(), DiskSpaceState::Low);

    // Closing has to settle the held job as failed, or the get() below would wait for ever. The
    // work itself stays in the local copy.
    IApplication::Get()->Close();
    EXPECT_FALSE(held.get().succeeded);
    EXPECT_EQ(LocalCopy(), "held");
}

TEST_F(Job, OfflineModeServesWhatWasOpenedUntilItIsCleaned)
{
    // Counts the units in the first team of the first project of the first account, and answers 0
    // when no account has anything cached.
    const auto cachedCount = [] {
        std::vector<OfflineAccountRecord> accounts;
        IOfflineCacheManager::Get()->GetOfflineAccounts(accounts);
        return accounts.empty() ? 0 : accounts[0].projects.at(0).teams.at(0).workUnits.size();
    };
    // Opening the unit puts it in the cache. After the logout and the switch to offline, the
    // answers below have to come from there.
    auto dataset = Open();
    IUserAuthorization::Get()->Logout();
    IApplication::Get()->SetOnline(false);

    const auto project = ICollaborationProjectManager::Get()->GetProjectOfDataset(Unit);
    ASSERT_TRUE(project);
    std::vector<std::wstring> buildingIds;
    EXPECT_TRUE(project->GetDatasetBuildingIds(L"unit-plain", buildingIds));
    EXPECT_THAT(buildingIds, ElementsAre(L"building-1"));
    EXPECT_EQ(ICollaborationProjectManager::Get()->GetDatasetDescription(Unit).name, L"文本");
    EXPECT_EQ(LocalCopy(), "first");
    // This unit was not opened before, so nothing is known of it offline.
    EXPECT_FALSE(ICollaborationProjectManager::Get()->GetProjectOfDataset("unit-ducts"));

    ILocalCacheManager& cache = *ILocalCacheManager::Get();
    // A limit of 0 would clean even a fresh copy, so the open dataset is what protects it.
    cache.CleanExpiredCache({}, 0);
    EXPECT_EQ(cachedCount(), 1u) << "it is open";
    dataset.reset();
    // With the dataset closed, three cleanings with the limit 60 follow: the copy is first too
    // fresh, then aged by 100 but named in the list to spare, and at last removed.
    cache.CleanExpiredCache({}, 60);
    admin::AgeCachedCopy(Unit, 100);
    cache.CleanExpiredCache({Unit}, 60);
    EXPECT_EQ(cachedCount(), 1u) << "it was fresh, and then spared";
    cache.CleanExpiredCache({}, 60);
    EXPECT_EQ(cachedCount(), 0u);
}

TEST_F(Job, FilesGoUpInVersionsAndAFailedDownloadLeavesTheOldFile)
{
    using Files = ICollaborationFileManager;
    // The different ending makes a download that stops early differ from the original in content
    // as well as in size.
    const QByteArray large = QByteArray(3'000'000, 'x') + "end";
    std::wstring fileId;
    ASSERT_TRUE(Files::UploadFileByJob("demo-project", L"folder-documents", WriteFile("a.txt", "one")));
    ASSERT_TRUE(Reaches(*Jobs().back(), JobState::Finished));
    // The folder in this path does not exist; the lookup goes by the file name and fills in the id
    // that the update needs.
    ASSERT_TRUE(Files::IsFileExistInProject("demo-project", L"folder-documents", L"/nowhere/a.txt", fileId));
    ASSERT_TRUE(Files::UpdateFileByJob("demo-project", L"folder-documents", fileId, WriteFile("b.txt", large)));
    ASSERT_TRUE(ITemplateManager::Get()->UploadTemplate(L"样板.vesk", Project, WriteFile("t.vesk", "template"), error));
    ASSERT_TRUE(Reaches(*Jobs().back(), JobState::Finished));
    EXPECT_FALSE(Files::UploadFileByJob("demo-project", L"folder-documents", L"/no/such/file"));

    const std::wstring address = admin::GetFiles("demo-project").back().address.toStdWString();
    const QString target = Sandbox::Path("new folder/a.txt");
    const auto download = [&](int version) {
        return IFileManager::DownloadFileByXdoc(address, version, target.toStdWString(), error).get().success;
    };
    // Version 0 stands for the latest, here the large second one. Version 1 brings back "one", and
    // version 3 does not exist, so that attempt must leave the file as it was.
    EXPECT_TRUE(download(0));
    // Compared inside EXPECT_TRUE, so a failure does not print three million bytes.
    EXPECT_TRUE(ReadFile(target) == large);
    EXPECT_TRUE(download(1));
    EXPECT_FALSE(download(3));
    EXPECT_EQ(ReadFile(target), "one");

    const QString templateId = admin::GetTemplates("demo-project").back().id;
    admin::AddWorkUnit({"from-template", "新", "team-mep", {}, {}, "机电", {}, templateId});
    // A unit made from a template has no save of its own yet, so its first load delivers the
    // template's bytes.
    EXPECT_EQ(IDataset::Create("from-template")->LoadLatest(error)->bytes, "template");

    // The right is checked at the download: the same address and version worked a moment ago.
    admin::RemoveMember("demo-project", "designer1");
    EXPECT_FALSE(download(1));
}

TEST_F(Job, AFileThatChangesWhileItGoesUpFailsItsJobAndStoresNothing)
{
    const struct
    {
        // The four changes differ in what gives them away: a smaller size, a larger size, a new
        // modification time, and in the last case neither size nor modification time.
        const char* change;
        std::function<void(QFile&)> make;
    } changes[] = {
        {"cut", [](QFile& file) { file.resize(1024); }},
        {"grown",
         [](QFile& file) {
             file.seek(file.size());
             file.write("more");
         }},
        {"rewritten in place",
         [](QFile& file) {
             // Seven bytes at the start of 3 MiB leave the size alone. The time is moved on by a
             // whole second, so that a coarse clock cannot hide the change.
             file.write("changed");
             file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(1),
                              QFileDevice::FileModificationTime);
         }},
        {"rewritten in place, its time put back",
         [](QFile& file) {
             struct stat before = {};
             ASSERT_EQ(fstat(file.handle(), &before), 0);
             file.write("changed");
             // The flush must come before the times are put back, since a write that reaches the
             // file later would set a new modification time. The change time cannot be restored by
             // futimens, so it still tells of the rewrite.
             ASSERT_TRUE(file.flush());
             const timespec times[] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(futimens(file.handle(), times), 0);
         }},
    };
    const int version = VersionOfNotes();
    const QStringList contents = ContentFiles();
    for (const auto& [change, make] : changes) {
        QFile file(QString::fromStdWString(StartHeldUploadOfNotes()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        make(file);
        file.close();
        // Lifted after the file is closed, so the change is complete on disk while part of the
        // upload is still to come.
        Faults::HoldTransfersAt(std::nullopt);

        ASSERT_TRUE(Reaches(*Jobs().back(), JobState::Failed)) << change;
        Jobs().back()->GetJobError(error);
        EXPECT_THAT(error.GetErrorMessage(), HasSubstr(L"在传输过程中被改动")) << change;
        EXPECT_EQ(VersionOfNotes(), version) << change;
        EXPECT_EQ(ContentFiles(), contents) << change;
    }
}

TEST_F(Job, AnUploadWhoseRightEndsWhileItGoesUpIsRefusedForThatAndStoresNothing)
{
    const struct
    {
        // Names the case in a failure message; the reason is the text that the job's error has to
        // carry, so a refusal on other grounds does not pass.
        const char* end;
        std::function<void()> make;
        const wchar_t* reason;
    } ends[] = {
        {"removed member", [] { admin::RemoveMember("demo-project", "designer1"); }, L"您没有此项目的相应权限"},
        {"new password", [] { admin::SetPassword("designer1", "vesk-demo"); }, L"登录已失效，请重新登录"},
        {"ended sessions", [] { admin::ExpireSessions(); }, L"登录已失效，请重新登录"},
    };
    const int version = VersionOfNotes();
    const QStringList contents = ContentFiles();
    for (const auto& [end, make, reason] : ends) {
        StartHeldUploadOfNotes();
        // The upload began with a valid right and is now held in its transfer, so the right is
        // lost between the start and the storing.
        make();
        Faults::HoldTransfersAt(std::nullopt);

        ASSERT_EQ(EndOf(*Jobs().back()), JobState::Failed) << end;
        Jobs().back()->GetJobError(error);
        EXPECT_EQ(error.GetErrorMessage(), reason) << end;
        EXPECT_EQ(VersionOfNotes(), version) << end;
        EXPECT_EQ(ContentFiles(), contents) << end;
        // Gives back the membership and the session for the next round, whichever of the two this
        // one has taken away.
        admin::SetMember("demo-project", "designer1", {"CollaborationSetting"});
        ASSERT_TRUE(LogIn(L"designer1"));
    }
}

TEST_F(Job, ASaveWhoseSessionEndsBeforeItIsStoredStaysUnsentWork)
{
    const auto dataset = Open();
    const QStringList contents = ContentFiles();
    Faults::HoldJobs(true);
    const auto saved = Save(*dataset, "mine");
    // The store's write lock keeps the job that was let go from its commit until the sessions have ended.
    admin::Atomically([&] {
        admin::ExpireSessions();
        // The job is let go after the sessions have ended. A new entry in the content folder shows
        // that it has written its bytes and has just the commit left, which the lock holds back.
        Faults::HoldJobs(false);
        ASSERT_TRUE(WaitFor([&] { return ContentFiles().size() > contents.size(); }));
    });

    EXPECT_FALSE(saved.get().succeeded);
    Jobs().back()->GetJobError(error);
    EXPECT_EQ(error.GetValue(), errors::SessionInvalid);
    EXPECT_EQ(CloudVersions(), std::vector<std::string>{"first"});
    // The content written ahead of the refused commit has to be removed again.
    EXPECT_EQ(ContentFiles(), contents);
    EXPECT_EQ(LocalCopy(), "mine");

    ASSERT_TRUE(LogIn(L"designer1"));
    // The same job can run again under the new session, because its bytes were kept as unsent
    // work.
    ASSERT_TRUE(Retry(*Jobs().back()));
    ASSERT_TRUE(Reaches(*Jobs().back(), JobState::Finished));
    EXPECT_EQ(CloudVersions(), (std::vector<std::string>{"first", "mine"}));
}

// Adds a stored file of 6 MiB and three bytes. It is larger than the 4 MiB file limit but fits on
// an empty 8 MiB disk, so the failures come in the middle of a download.
class CutShort : public Job
{
protected:
    void SetUp() override
    {
        Job::SetUp();
        address = admin::PutFile("folder-documents", "large.txt", large).address.toStdWString();
    }

    std::future<PromiseData> Download(const QString& path)
    {
        return IFileManager::DownloadFileByXdoc(address, path.toStdWString(), error);
    }

    // Hidden entries are listed too, so a partial file under a name with a leading dot would be
    // noticed.
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QByteArray large = QByteArray(6 * MiB, 'x') + "end";
    std::wstring address;
};

TEST_F(CutShort, ADownloadOntoADiskThatFillsMeanwhileFailsForTheFullDiskAndLeavesNothing)
{
    support::SmallDisk disk(Sandbox::Path("small"), 8 * MiB);
    ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();

    Faults::HoldTransfersAt(MiB);
    const int blocks = Faults::GetCallCount("TransferBlock");
    auto downloaded = Download(Sandbox::Path("small/large.txt"));
    // Waits until the transfer is under way, so the disk fills up after the download has begun and
    // not before.
    ASSERT_TRUE(WaitFor([&] { return Faults::GetCallCount("TransferBlock") > blocks; }));
    ASSERT_TRUE(disk.Fill(MiB / 2)); // The next block is cut short.
    Faults::HoldTransfersAt(std::nullopt);

    const PromiseData outcome = downloaded.get();
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.data, L"磁盘空间不足");
    // The filler is the test's own file; nothing of the download may remain beside it.
    EXPECT_EQ(Entries(Sandbox::Path("small")), QStringList{".filler"});
}

TEST_F(CutShort, AFileThatMayNotGrowLeavesNeitherADownloadNorASave)
{
    const auto dataset = Open();
    ErrorCode saveError;
    {
        // Bound to this block, so the limit is lifted before the checks below. The save is awaited
        // inside, as its job has to run under the limit.
        const support::FileSizeLimit limit(4 * MiB);
        const PromiseData outcome = Download(Sandbox::Path("limited/large.txt")).get();
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.data,
                  L"无法写入文件" + Sandbox::Path("limited/large.txt").toStdWString() + L"：文件超过了允许的大小");

        // The local copy of the save is written whole or not at all, and so is its content in the store.
        if (const auto saved = dataset->Upload({large}, saveError); saved.valid())
            saved.wait();
    }
    // The folder may have been made for the download, but no partial file may be left in it.
    EXPECT_THAT(Entries(Sandbox::Path("limited")), IsEmpty());
    EXPECT_THAT(saveError.GetErrorMessage(), HasSubstr(L"无法写入文件"));
    EXPECT_EQ(CloudVersions(), std::vector<std::string>{"first"});
    EXPECT_EQ(LocalCopy(), "first");
    EXPECT_EQ(admin::CheckIntegrity(), "ok");
}

TEST(SmallDisk, IsMountedWhereOnlyTheTestSeesIt)
{
    const QString folder = Sandbox::Path("small");
    // The space after the folder matters: fields in mountinfo are separated by spaces, so a longer
    // path that merely begins with the same name does not match.
    const auto mountedIn = [&](const QString& process) {
        QFile mounts("/proc/" + process + "/mountinfo");
        return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(QFile::encodeName(folder + ' '));
    };
    support::SmallDisk disk(folder, MiB);
    ASSERT_TRUE(disk.Failure().isEmpty()) << disk.Failure().toStdString();
    EXPECT_TRUE(mountedIn("self"));
    // The parent process not seeing the mount shows that it belongs to a mount namespace of the
    // test's own.
    EXPECT_FALSE(mountedIn(QString::number(getppid()))); // So a test that dies leaves nothing mounted there.
}

TEST_F(CutShort, ADownloadOntoAReadOnlyDiskSaysSoInChinese)
{
    support::SmallDisk disk(Sandbox::Path("small"), 8 * MiB);
    ASSERT_TRUE(disk.MakeReadOnly()) << disk.Failure().toStdString();

    const QString path = Sandbox::Path("small/large.txt");
    const PromiseData outcome = Download(path).get();
    EXPECT_FALSE(outcome.success);
    // Here the file cannot even be created, so the message differs from the one for a write that
    // fails partway.
    EXPECT_EQ(outcome.data, L"无法创建文件" + path.toStdWString() + L"：磁盘是只读的");
}

TEST_F(Job, ADamagedContentIsDeliveredNeitherAsAProjectFileNorAsAFont)
{
    const QByteArray large = QByteArray(3 * MiB, 'x') + "end";
    const std::wstring plan = admin::PutFile("folder-documents", "large.txt", large).address.toStdWString();
    std::vector<std::shared_ptr<IProjectFont>> fonts;
    ASSERT_TRUE(ICollaborationProject::Load(Project)->GetProjectFonts(fonts));
    const std::wstring font = fonts.at(0)->GetFileAddress();
    const QString target = Sandbox::Path("downloads/file");
    // Fetched once while intact, because the font's bytes are needed to find its content in the
    // store. The file is removed afterwards, so that the folder is empty before the damaged
    // downloads begin.
    ASSERT_TRUE(IFileManager::DownloadFile(font, target.toStdWString(), error).get().success);
    ASSERT_TRUE(DamageContentOf(ReadFile(target)));
    ASSERT_TRUE(DamageContentOf(large));
    QFile::remove(target);

    const struct
    {
        const char* what;
        std::function<PromiseData()> download;
    } downloads[] = {
        {"project file", [&] { return IFileManager::DownloadFileByXdoc(plan, target.toStdWString(), error).get(); }},
        {"font", [&] { return IFileManager::DownloadFile(font, target.toStdWString(), error).get(); }},
    };
    // Both ways of downloading must notice a changed byte in content of the right size, and leave
    // no file behind, hidden or not.
    for (const auto& [what, download] : downloads) {
        const PromiseData result = download();
        EXPECT_FALSE(result.success) << what;
        EXPECT_THAT(result.data, HasSubstr(L"协同存储中的文件已损坏")) << what;
        EXPECT_THAT(QDir(Sandbox::Path("downloads")).entryList(QDir::Files | QDir::Hidden), IsEmpty()) << what;
    }
}

TEST_F(Job, AFontIsFetchedByEachFormOfItsAddress)
{
    std::vector<std::shared_ptr<IProjectFont>> fonts;
    ASSERT_TRUE(ICollaborationProject::Load(Project)->GetProjectFonts(fonts));
    const QString address = QString::fromStdWString(fonts.at(0)->GetFileAddress());
    for (const QString& form : {address, address.mid(address.indexOf("//")), QUrl(address).path()}) {
        // The target already exists and is empty, so the size checked below proves that the
        // download replaced it.
        const std::wstring path = WriteFile("font", "");
        EXPECT_TRUE(IFileManager::DownloadFile(form.toStdWString(), path, error).get().success);
        EXPECT_EQ(ReadFile(Sandbox::Path("font")).size(), fonts[0]->GetResourceBytes());
    }
    // A path that climbs out of the fonts towards the store's database is refused, and so is a
    // download without a target.
    EXPECT_FALSE(IFileManager::DownloadFile(L"/fonts/../../store.db", WriteFile("font", ""), error).get().success);
    EXPECT_FALSE(IFileManager::DownloadFile(address.toStdWString(), L"", error).get().success);
}

} // namespace
