/*
 * Checks what the clear-cache command deletes and what it must spare. The tests plant files in the
 * application data folder, run the command through Clear, which answers its question, and then
 * look at the remaining entries, the cached work units and the recorded messages. The question
 * differs with the open document: for a work unit it covers the work unit cache too, for a local
 * document just the temporary files.
 */
#include "FilesTest.h"

#include <os/Paths.h>
#include <os/Settings.h>
#include <os/SharedFile.h>
#include <rox/ILocalCacheManager.h>
#include <rox/IOfflineCacheManager.h>
#include <tund/FileSystem.h>
#include <tund/IDocumentManager.h>

using namespace support;
using namespace testing;

namespace {

const QString Cleared = "临时文件清理成功";

class ClearCache : public FilesTest
{
protected:
    static QString AppData(const QString& name = {})
    {
        return QString::fromStdWString(tund::FileSystem::GetLocalAppDataDirPath(L"VESK")) + '/' + name;
    }

    // Lists the top level only, sorted by name, with hidden and system entries included so that a
    // leftover such as .hidden is noticed.
    static QStringList Left()
    {
        return QDir(AppData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // The at(0) calls throw when no account or project is cached, which fails the test instead of
    // returning an empty list.
    static std::vector<std::string> CachedWorkUnits()
    {
        std::vector<rox::OfflineAccountRecord> accounts;
        rox::IOfflineCacheManager::Get()->GetOfflineAccounts(accounts);
        std::vector<std::string> ids;
        for (const auto& team : accounts.at(0).projects.at(0).teams) {
            for (const auto& [projectId, id, name, version] : team.workUnits)
                ids.push_back(id);
        }
        return ids;
    }

    // Empties the record first, so messages checked afterwards stem from this run alone.
    void Clear(const QString& question, const QString& button = "确定")
    {
        record.Clear();
        prompts.Expect(question).Press(button);
        Run(L"YelClearCacheFileCommand");
    }
};

TEST_F(ClearCache, LeavesWhatIsNeededOrInUseAndFollowsNoLink)
{
    EXPECT_FALSE(IsOffered(L"YelClearCacheFileCommand"));
    OpenPipes();
    for (const char* stale : {"old-project/3D/1.json", "stale.tmp", ".hidden", "busy/deep/file"})
        Write(AppData(stale));
    // Marks busy/deep/file as in use for as long as this object lives, which is why "busy"
    // survives the clearing.
    const os::NamedEvent held(AppData("busy/deep").toStdString(), "file");
    const QString outside = Write(Sandbox::Path("outside/precious"));
    // Deleting through these links would reach the file outside, and the one back to the folder
    // itself would lead a recursive walk in circles.
    ASSERT_TRUE(QFile::link(Sandbox::Path("outside"), AppData("link")));
    ASSERT_TRUE(QFile::link(Sandbox::Path("outside"), AppData("old-project/link")));
    ASSERT_TRUE(QFile::link(AppData(), AppData("old-project/loop")));

    Clear("是否清理临时文件和工作单元缓存", "取消");
    EXPECT_THAT(Left(), Contains("stale.tmp"));

    Clear("是否清理临时文件和工作单元缓存");
    EXPECT_EQ(Left(), QStringList({"busy", demo::Project}));
    EXPECT_EQ(Read(outside), "content");
    EXPECT_EQ(record.notices, QStringList{Cleared});
}

TEST_F(ClearCache, ForALocalDocumentLeavesItsFamiliesAndItsOwnFile)
{
    // The open document itself lies in the folder being cleared, so its directory has to stay.
    const std::wstring path = Write(AppData("misplaced/model.vesk")).toStdWString();
    Run(L"joNewProjectCmd");
    ASSERT_TRUE(Document().WriteFile(path));
    Run(L"joOpenProjectCmd", {{L"filepath", path}});
    AddComponent(Document(), L"新管道");
    Run(L"joSaveProjectCmd");
    Write(AppData("local/3D/1.json"));
    Write(AppData("stale.tmp"));

    Clear("是否确定清理本地所有临时文件?");
    EXPECT_EQ(Left(), QStringList({"local", "misplaced"}));
    EXPECT_EQ(rox::Faults::GetCallCount("CleanExpiredCache"), 0);
}

TEST_F(ClearCache, KeepsUnsentWorkAndRescuedCopiesHoweverOld)
{
    const auto close = [] { tund::IDocumentManager::Get()->CloseAllDocuments(); };
    OpenPipes();
    AddComponent(Document(), L"未上传的管道");
    // The failed upload leaves the added component in the local copy only, and clearing that copy
    // would lose it.
    rox::Faults::FailOperation("UploadDatasetJob");
    page.Save();
    ASSERT_TRUE(WaitForJobs());
    close();
    // Closing before each opening leaves just the ducts open at the end. Of three equally old
    // copies, the pipes are kept as unsent, the ducts as open, and the architecture goes.
    for (const QString& id : {demo::Architecture, demo::Ducts}) {
        close();
        ASSERT_EQ(page.Open(id), replies::Ok);
    }
    const QString rescued = Write(os::HomeDirectory() + "/rescued/管道.vesk");
    for (const QString& id : {demo::Pipes, demo::Architecture, demo::Ducts})
        rox::admin::AgeCachedCopy(id, 365 * 24 * 3600);

    Clear("是否清理临时文件和工作单元缓存");
    EXPECT_THAT(CachedWorkUnits(), UnorderedElementsAre("unit-pipes", "unit-ducts"));
    EXPECT_EQ(rox::ILocalCacheManager::Get()->GetRescuedCopies(), QStringList{rescued});

    close();
    prompts.Expect("本地缓存提醒").Press("打开本地版本");
    OpenPipes();
    EXPECT_TRUE(FindByName(Document(), L"未上传的管道"));
}

TEST_F(ClearCache, ClaimsNoSuccessAfterAFailureAndNoSettingLeadsItAstray)
{
    OpenPipes();
    rox::Faults::FailOperation("CleanExpiredCache", rox::ErrorCode::DiskFull());
    Clear("是否清理");
    EXPECT_THAT(record.notices, IsEmpty());
    EXPECT_THAT(record.warnings, Contains("清理协同缓存失败"));

    const QString rescued = Write(os::HomeDirectory() + "/rescued/管道.vesk");
    // As a folder name, ".." would point above the application data folder, so the command must
    // report failure and delete nothing there.
    os::SetSetting("behavior/ClientAppName", "..");
    Clear("是否清理");
    os::SetSetting("behavior/ClientAppName", "");
    Clear("是否清理");
    // Clear resets the record each time, so this is the message of the last run, while the rescued
    // copy has to outlive both.
    EXPECT_EQ(record.notices, QStringList{"抱歉，临时文件清理失败，请重试"});
    EXPECT_TRUE(QFile::exists(rescued));
}

} // namespace
