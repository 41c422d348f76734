/*
 * Runs store tests across real processes: the parent starts copies of this program that run the
 * same test in the other role on the parent's store. The two sides keep in step through pipes: a
 * child prints a number with Say and blocks on its input, the parent collects the numbers with
 * Hear and writes a line break to let the child go on. That lets the tests line up a race for the
 * permission, a kill during saving and two uploads that compete for the same room, and then
 * examine the store from the parent.
 */
#include "StoreFixture.h"

#include <support/Wait.h>

#include <rox/ICollaborationFileManager.h>
#include <rox/ILocalCacheManager.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <iostream>

using namespace rox;

namespace {

/// Each test runs this program again in other processes, on its own store. There the same test takes
/// the other role, and speaks through lines that begin with '>'.
class StoreProcesses : public StoreFixture
{
protected:
    static bool IsOtherProcess() { return qEnvironmentVariableIsSet("OTHER_STORE"); }

    void SetUp() override
    {
        // Only the parent fills the store. A child points the client at the parent's folders
        // before LogIn, its first call to the client here, and so finds the data already there.
        if (!IsOtherProcess())
            return StoreFixture::SetUp();
        qputenv("VESK_STORE", qgetenv("OTHER_STORE"));
        qputenv("VESK_HOME", qgetenv("OTHER_HOME"));
        ASSERT_TRUE(LogIn(L"designer1"));
    }

    static std::unique_ptr<QProcess> StartOther()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The parent's folders travel under other names, and the presence of OTHER_STORE is also
        // what tells a child its role.
        environment.insert("OTHER_STORE", qEnvironmentVariable("VESK_STORE"));
        environment.insert("OTHER_HOME", qEnvironmentVariable("VESK_HOME"));
        // A killed child cannot tidy up, so its temporary files are kept inside this test's
        // sandbox.
        environment.insert("TMPDIR", support::Sandbox::Path(""));
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();

        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        // The filter names just the running test, for example
        // StoreProcesses.OfTwoUploadsThatRaceForTheRoomOfOneOnlyOneIsStored, so a child runs
        // nothing else.
        process->start(QCoreApplication::applicationFilePath(),
                       {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        return process;
    }

    // The leading line break ends whatever the test framework has printed, so that '>' starts a
    // line, and endl flushes, since output to a pipe would otherwise wait in the buffer.
    static void Say(int number) { std::cout << "\n>" << number << std::endl; }

    /// -1 when the process has no more to say.
    static int Hear(QProcess& process)
    {
        // A child that stays silent for the default 30 seconds of waitForReadyRead gives -1 too.
        while (process.canReadLine() || process.waitForReadyRead()) {
            // An incomplete line stays in the buffer until its end arrives; complete lines without
            // the mark, such as the framework's own, are read and dropped.
            if (const QByteArray line = process.canReadLine() ? process.readLine() : ""; line.startsWith('>'))
                return line.mid(1).trimmed().toInt();
        }
        return -1;
    }
};

TEST_F(StoreProcesses, OfEightThatAskAtOnceOneGetsThePermission)
{
    if (IsOtherProcess()) {
        // The 0 says that the child is logged in and ready. It then blocks until the parent has
        // heard all eight, so that the requests start close together and not in the order of
        // process start.
        Say(0);
        std::cin.get();
        Say(int(TakePermission()));
        std::cin.get();
        return Say(IDatasetPermission::IsEditTokenValid(L"unit-plain", error));
    }

    std::vector<std::unique_ptr<QProcess>> others(8);
    std::generate(others.begin(), others.end(), StartOther);
    const auto hearAll = [&] {
        std::vector<int> answers;
        for (const auto& other : others)
            answers.push_back(Hear(*other));
        return answers;
    };
    const auto letAllGoOn = [&] {
        for (const auto& other : others) {
            other->write("\n");
            // No event loop runs here, so the line break would stay in QProcess's buffer without
            // this wait.
            other->waitForBytesWritten();
        }
    };

    ASSERT_THAT(hearAll(), testing::Each(0));
    letAllGoOn();
    // Which process wins is not fixed, hence the unordered match.
    EXPECT_THAT(hearAll(), testing::UnorderedElementsAre(2, 0, 0, 0, 0, 0, 0, 0));

    EXPECT_TRUE(IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error));
    letAllGoOn();
    // The winner's token must have ended as well. Say prints false as 0, which is what the match
    // compares with.
    EXPECT_THAT(hearAll(), testing::Each(false));
    for (const auto& other : others)
        other->waitForFinished();
}

TEST_F(StoreProcesses, AKillDuringSavingLeavesWholeVersionsAndLosesNoAnnouncedSave)
{
    constexpr int Copies = 100'000;
    const auto contentOf = [](int number) {
        // Number 7 becomes "00000007" repeated 100,000 times, 800,000 bytes. A version that was
        // cut short or mixed from two saves cannot equal the content rebuilt from its first eight
        // digits.
        return QByteArray::number(number).rightJustified(8, '0').repeated(Copies);
    };
    // Text without leading digits, such as "first" or the "(none)" of a missing local copy, gives
    // 0, so the first child starts counting at 1.
    const auto numberOf = [](const std::string& content) { return std::atoi(content.substr(0, 8).c_str()); };

    if (IsOtherProcess()) {
        IDatasetPermission::ReleaseDatasetPermissionForce(L"unit-plain", error);
        const auto dataset = IDataset::Create(Unit);
        const auto start = dataset->LoadLatest(error);
        // The loop has no end of its own, as the parent kills the child. If the load failed,
        // nothing is announced and the parent's Hear returns -1.
        for (int number = numberOf(LocalCopy()) + 1; start; ++number) {
            const auto upload = Save(*dataset, contentOf(number));
            // Announced once Save has returned but before the upload is done: from here on the
            // content has to survive in the local copy or in the cloud.
            Say(number);
            upload.wait();
        }
        return;
    }

    for (int round = 0; round < 6; ++round) {
        const auto other = StartOther();
        int announced = 0;
        // Rounds 0 to 5 wait for 1, 2, 3, 1, 2, 3 announcements, and the delay below grows from 0
        // to 3500 microseconds, so the same count is met with two different delays.
        for (int save = 0; save <= round % 3; ++save)
            announced = Hear(*other);
        ASSERT_GT(announced, 0);
        QThread::usleep(round * 700); // Not a wait: it moves the moment of the kill.
        other->kill();
        other->waitForFinished();

        CleanUp(); // It removes a content that the kill left before its row.
        ASSERT_EQ(admin::CheckIntegrity(), "ok");
        const std::vector<std::string> versions = CloudVersions();
        // The first version is the "first" of SetUp and not a numbered content, so it is skipped.
        for (auto version = versions.begin() + 1; version != versions.end(); ++version)
            ASSERT_TRUE(*version == contentOf(numberOf(*version)).toStdString());

        const auto dataset = IDataset::Create(Unit);
        // The local copy counts only if its version is not behind the cloud. With "first" and two
        // stored saves it must be at least 3; otherwise the last cloud version has to hold the
        // announced save.
        const bool offered = dataset->HasLocalCache() && dataset->GetLocalVersion() >= int(versions.size());
        EXPECT_GE(numberOf(offered ? LocalCopy() : versions.back()), announced);
    }
    EXPECT_THAT(ILocalCacheManager::Get()->GetRescuedCopies(), testing::IsEmpty());
}

TEST_F(StoreProcesses, OfTwoUploadsThatRaceForTheRoomOfOneOnlyOneIsStored)
{
    constexpr qint64 Size = 3 << 20;
    // Starts at 1 so that no outcome can be confused with the 0 by which a child says that it is
    // ready.
    enum Outcome { Stored = 1, RefusedForTheQuota, OtherwiseFailed };
    const auto upload = [](const QString& name) {
        return ICollaborationFileManager::UploadFileByJob("demo-project", L"folder-documents",
                                                          WriteFile(name, QByteArray(Size, 'x')));
    };
    const auto outcomeOf = [](const IJobEntity& job) {
        EXPECT_TRUE(support::WaitFor(
            [&] { return job.GetJobState() == JobState::Failed || job.GetJobState() == JobState::Finished; }));
        ErrorCode error;
        job.GetJobError(error);
        if (!error.IsError())
            return Stored;
        const bool quota = error.GetErrorMessage().find(L"存储空间已用完") != std::wstring::npos;
        return quota ? RefusedForTheQuota : OtherwiseFailed;
    };

    if (IsOtherProcess()) {
        // Held in its copy, past the check that comes before it.
        Faults::HoldTransfersAt(Size / 3);
        // The process id keeps the two names apart, and the common prefix lets the parent count
        // what was stored.
        ASSERT_TRUE(upload(QString("race-%1.bin").arg(QCoreApplication::applicationPid())));
        ASSERT_TRUE(support::WaitFor([] { return Faults::GetCallCount("TransferBlock") > 0; }));
        Say(0);
        std::cin.get();
        Faults::HoldTransfersAt(std::nullopt);
        return Say(outcomeOf(*Jobs().back()));
    }

    const auto remaining = [] {
        ErrorCode error;
        return qint64(IUserAuthorization::Get()->GetQuota(error).value().remainingBytes);
    };
    admin::User user = admin::GetUser("designer1");
    // Leaves room for one and a half files, whatever the demo data uses: with 10 MiB remaining,
    // the quota changes by 4.5 - 10 = -5.5 MiB, which leaves 4.5 MiB for two uploads of 3 MiB.
    user.storageBytes += Size * 3 / 2 - remaining();
    admin::UpdateUser(user);

    std::vector<std::unique_ptr<QProcess>> others(2);
    std::generate(others.begin(), others.end(), StartOther);
    // Both must be held in their copy before either is let go, or the second might be refused by
    // the early check and the race would not happen.
    for (const auto& other : others)
        ASSERT_EQ(Hear(*other), 0);
    for (const auto& other : others) {
        other->write("\n");
        other->waitForBytesWritten();
    }
    std::vector<int> outcomes;
    for (const auto& other : others)
        outcomes.push_back(Hear(*other));
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre(Stored, RefusedForTheQuota));
    for (const auto& other : others)
        other->waitForFinished();

    const auto files = admin::GetFiles("demo-project");
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const auto& file) { return file.name.startsWith("race-"); }),
              1);
    // 4.5 MiB less the one stored file of 3 MiB; the refused upload must not keep any room
    // reserved.
    EXPECT_EQ(remaining(), Size / 2);
    EXPECT_EQ(admin::CheckIntegrity(), "ok") << "nothing is left of the refused one";

    // An upload that does not fit on its own is refused as before.
    ASSERT_TRUE(upload("alone.bin"));
    EXPECT_EQ(outcomeOf(*Jobs().back()), RefusedForTheQuota);
    EXPECT_EQ(remaining(), Size / 2);
}

} // namespace
