#include <os/Paths.h>
#include <os/Settings.h>
#include <support/SmallDisk.h>

#include <QFile>

#include <gtest/gtest.h>

TEST(Paths, OnlyNamesThatStayInTheirFolderArePlain)
{
    for (const char* name : {"plan.dwg", "..x", "管道 (1)"})
        EXPECT_TRUE(os::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc"})
        EXPECT_FALSE(os::IsPlainFileName(name)) << name;
}

// Qt's commit did not see its buffered write fail, and put a file cut short in place of the settings.
TEST(Settings, AreKeptWholeWhenTheDiskCannotTakeAChange)
{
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
        const support::FileSizeLimit limit(4096);
        os::SetSetting("window/long", QString(5000, 'x'));
    }
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(os::GetSetting("window/long").isValid());
    EXPECT_EQ(os::GetSetting("product/appKey").toString(), "key-from-the-installation");
}
