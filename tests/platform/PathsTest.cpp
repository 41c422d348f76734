/*
 * Checks which file names count as plain and that settings outlive failed and competing writes.
 * The settings tests write through os::SetSetting, then look at the raw file or ask
 * os::GetSetting. They share one home directory, whose disk is filled or whose file size is capped
 * to make a write fail. The last test runs its own program a second time, so that two processes
 * change the same file.
 */
#include <os/Paths.h>
#include <os/Settings.h>
#include <support/SmallDisk.h>

#include <support/Wait.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

TEST(Paths, OnlyNamesThatStayInTheirFolderArePlain)
{
    // "..x" starts like the parent folder but is an ordinary name, so a check of the first two
    // characters alone would fail here.
    for (const char* name : {"plan.dwg", "..x", "管道 (1)"})
        EXPECT_TRUE(os::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(os::IsPlainFileName(name)) << name;
}

// Qt's commit did not see its buffered write fail, and put a file cut short in place of the settings.
TEST(Settings, AreKeptWholeWhenTheDiskCannotTakeAChange)
{
    // Reads the raw bytes, so a shortened or rewritten file shows up even where single settings
    // still read well.
    const auto file = [] {
        QFile settings(os::HomeDirectory() + "/settings.ini");
        return settings.open(QIODevice::ReadOnly) ? settings.readAll().toStdString() : "missing";
    };
    os::SetSetting("product/appKey", "key-from-the-installation");
    support::SmallDisk home(os::HomeDirectory(), 1 << 20);
    ASSERT_TRUE(home.Failure().isEmpty()) << home.Failure().toStdString();

    std::string before = file();
    ASSERT_TRUE(home.Fill());
    os::SetSetting("window/theme", "dark");
    EXPECT_EQ(file(), before);
    EXPECT_EQ(os::GetSetting("product/appKey").toString(), "key-from-the-installation");

    home.Empty();
    os::SetSetting("window/theme", "dark");
    EXPECT_EQ(os::GetSetting("window/theme").toString(), "dark");
    before = file();
    {
        // 5000 characters cannot fit in 4096 bytes, whatever else the file holds. The block ends
        // the limit before the file is compared.
        const support::FileSizeLimit limit(4096);
        os::SetSetting("window/long", QString(5000, 'x'));
    }
    EXPECT_EQ(file(), before);
    // A change that did not reach the file must not be reported as set either.
    EXPECT_FALSE(os::GetSetting("window/long").isValid());
    EXPECT_EQ(os::GetSetting("product/appKey").toString(), "key-from-the-installation");
}

namespace {

/// Whether the process waits for a lock of a file, as /proc/locks tells it.
bool WaitsForALock(qint64 process)
{
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // A waiting line reads like "1: -> POSIX ADVISORY WRITE 4321 ...": field 1 is the arrow
        // and field 5 the process. The size check keeps shorter lines, such as the empty last one,
        // from being indexed.
        if (fields.size() > 5 && fields[1] == "->" && fields[5].toLongLong() == process)
            return true;
    }
    return false;
}

} // namespace

// Each application of a home read its settings back once written, and took another one's write in between
// for its own cut short: it put the file back as it was before both.
TEST(Settings, OfTwoApplicationsOfOneHomeEachKeepsItsChange)
{
    // Only the second process has this variable: it makes its one change in the first one's home
    // and leaves, so it starts no further process.
    if (qEnvironmentVariableIsSet("OTHER_HOME")) {
        qputenv("VESK_HOME", qgetenv("OTHER_HOME"));
        return os::SetSetting("window/theme", "dark");
    }

    os::SetSetting("product/appKey", "key-from-the-installation");
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OTHER_HOME", os::HomeDirectory());
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    os::RunBeforeSettingsAreReadBack([&] {
        // Unhooks itself first, so that later settings calls do not start the other process again.
        os::RunBeforeSettingsAreReadBack({});
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        other.start(QCoreApplication::applicationFilePath(),
                    {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        // Either end will do: the other process has finished its write, or it is held up by a
        // lock. Waiting for its exit alone would time out if this process held that lock.
        EXPECT_TRUE(support::WaitFor(
            [&] { return other.state() == QProcess::NotRunning || WaitsForALock(other.processId()); }));
    });
    os::SetSetting("window/font", "large");

    // waitForFinished returns false for a process that has already ended, hence the look at the
    // state first.
    ASSERT_TRUE(other.state() == QProcess::NotRunning || other.waitForFinished());
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(os::GetSetting("window/theme").toString(), "dark");
    EXPECT_EQ(os::GetSetting("window/font").toString(), "large");
    EXPECT_EQ(os::GetSetting("product/appKey").toString(), "key-from-the-installation");
}
