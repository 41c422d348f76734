/*
 * Runs the commands that start or open documents and checks the page's panel, the disk-space
 * prompts, the addresses given to the browser and the behaviour after logging out. Free space,
 * settings and the age of cached copies are set before each run, since they decide which prompt or
 * address follows. Where a run should ask nothing, no prompt is queued for it.
 */
#include "support/AddinTest.h"

#include <os/DiskSpace.h>
#include <os/Settings.h>
#include <rox/IUserAuthorization.h>
#include <tund/JournalUtils.h>

using namespace support;
using namespace testing;

namespace {

constexpr qint64 GiB = qint64(1) << 30;

class StartCommands : public AddinTest
{
protected:
    static QUrl SignedIn(const QString& page)
    {
        // The token is read at the time of the call, but the user id is fixed, so the result fits
        // only while that user is signed in.
        return page + "?accessToken=" + QString::fromStdWString(rox::IUserAuthorization::Get()->GetAccessToken()) +
               "&userId=user-designer1";
    }

    static void Cache(const QString& datasetId, int daysUnused)
    {
        rox::ErrorCode error;
        // Loading the latest version is what creates the local copy that is then aged.
        ASSERT_TRUE(rox::IDataset::Create(datasetId.toStdString())->LoadLatest(error));
        // The age is passed in seconds, so 4 days become 345,600.
        rox::admin::AgeCachedCopy(datasetId, daysUnused * 24 * 3600);
    }

    static bool IsCached(const QString& datasetId)
    {
        rox::ErrorCode error;
        // Asks for a local version only, so a cleaned copy gives no value.
        return rox::IDataset::Create(datasetId.toStdString())
            ->LoadLocalCopy(rox::IDataset::NewestLocalVersion, error)
            .has_value();
    }
};

} // namespace

TEST_F(StartCommands, OpenSamplesShowsThemAndOffersToCleanOldCopies)
{
    // The two ages lie on either side of the cleaning limit: the copy unused for 4 days goes, the
    // one unused for 2 days stays.
    Cache(demo::Pipes, 4);
    Cache(demo::Ducts, 2);
    os::OverrideFreeDiskSpace(10 * GiB);

    prompts.Expect("磁盘空间较少").Press("立即清理");
    Run(L"OpenSampleDocumentCommand");

    EXPECT_THAT(page.Pushed("panelresized"), Contains(QJsonObject{{"minimized", "0"}, {"content", "samples"}}));
    EXPECT_FALSE(IsCached(demo::Pipes));
    EXPECT_TRUE(IsCached(demo::Ducts));
}

TEST_F(StartCommands, TheCacheCheckHasItsThresholds)
{
    // 15 GiB is enough to open without a question.
    os::OverrideFreeDiskSpace(15 * GiB);
    Run(L"OpenCollaborationDocumentCommand");

    os::OverrideFreeDiskSpace(7 * GiB);
    prompts.Expect("磁盘空间较少").Press("暂不清理");
    Run(L"OpenCollaborationDocumentCommand");
    EXPECT_THAT(record.notices, ElementsAre("如还需清理缓存，可以前往“项目管理-清理临时文件”找到相关命令"));

    // A cleaning that frees too little does not bring the board back.
    Cache(demo::Pipes, 4);
    // A single byte below 7 GiB changes the prompt to the severe one. It is closed without a
    // choice, yet the old copy is gone afterwards.
    os::OverrideFreeDiskSpace(7 * GiB - 1);
    prompts.Expect("磁盘空间严重不足").Close();
    Run(L"OpenCollaborationDocumentCommand");
    EXPECT_FALSE(IsCached(demo::Pipes));

    // Space is still short, but during a replay the check must not ask.
    tund::JournalUtils::SetInReplay(true);
    Run(L"OpenCollaborationDocumentCommand");
}

TEST_F(StartCommands, TheBrowserGetsThePlatformsAddressesSignedIn)
{
    // The path contains /web/ twice, and the expected address ends after the first one.
    os::SetSetting("client/pageUrl", "https://cloud.example/web/panel/web/index.html");
    Run(L"NewCollaborationDocumentCommand");

    // No workbench address is set yet, so this run gives a notice and opens nothing.
    Run(L"veskCollaborationNewKOVCommand");
    EXPECT_THAT(record.notices, ElementsAre("尚未设置网页工作台的地址"));

    os::SetSetting("workbench/testAddress", "https://test.example/web");
    os::SetSetting("workbench/productionAddress", "https://work.example/web");
    // The environment is compared by exact case: "qa" leads to the test address, "QA" to the
    // production one. Both get a closing slash before the sign-in parameters.
    for (const char* environment : {"qa", "QA"}) {
        os::SetSetting("client/environment", environment);
        Run(L"veskCollaborationNewKOVCommand");
    }
    EXPECT_THAT(record.openedUrls,
                ElementsAre(SignedIn("https://cloud.example/web/"), SignedIn("https://test.example/web/"),
                            SignedIn("https://work.example/web/")));
}

TEST_F(StartCommands, LoggedOutOnlyTheNewDocumentAsksForALogin)
{
    page.Send("logout");
    // Removes what logging out itself pushed, so that the later check for emptiness covers only
    // the commands.
    page.pushes.clear();
    // With the address set, a missing login is the only reason left for the browser to stay
    // closed.
    os::SetSetting("workbench/productionAddress", "https://work.example/web");

    Run(L"OpenSampleDocumentCommand");
    Run(L"veskCollaborationNewKOVCommand");
    prompts.Expect("登录Tarvek账号").Press("×");
    Run(L"NewCollaborationDocumentCommand");

    EXPECT_THAT(record.openedUrls, IsEmpty());
    EXPECT_THAT(page.pushes, IsEmpty());
    EXPECT_FALSE(IsOffered(L"veskOfflineSettingCommand"));
    EXPECT_FALSE(IsOffered(L"veskCollaborationAutoCacheSettingCommand"));
    EXPECT_TRUE(IsOffered(L"veskOfflineLoadCommand"));
}
