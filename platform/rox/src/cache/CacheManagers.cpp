/*
 * Decides which cache entries may be deleted, lists and guards the rescued copies of unsent work,
 * and describes what can be worked on offline. Entries come from CacheEntry::All, and for cleaning
 * they are checked against both the files on disk and the WorkingCopy that this process keeps in
 * memory. Rescued copies lie either in a folder per account or directly in the rescue folder, and
 * listing and opening both follow that layout. The offline accounts are rebuilt on each call from
 * the records beside the cached files, so they need no login and no store query.
 */
#include "CacheEntry.h"

#include "Client.h"
#include "Gate.h"
#include "Text.h"
#include "WorkingCopy.h"

#include <os/DiskSpace.h>
#include <os/Paths.h>
#include <rox/ILocalCacheManager.h>
#include <rox/IOfflineCacheManager.h>

#include <QDir>

namespace rox {
namespace {

// A linear search that keeps the order of first appearance. The name is taken from the first
// record with an id; later records with the same id do not change it. The reference is valid only
// until the next record is added to the same vector.
template <class Record>
Record& FindOrAdd(std::vector<Record>& records, const QString& id, const QString& name)
{
    for (Record& record : records) {
        if (record.id == id.toStdString())
            return record;
    }
    return records.emplace_back(Record{id.toStdString(), name.toStdString()});
}

// Unsent work keeps an entry even when its record cannot be read. Without unsent work, an
// unreadable record means that the entry is not needed.
bool IsNeeded(const CacheEntry& entry, const std::vector<std::string>& spared)
{
    if (entry.Has(CacheEntry::Copy::Unsent))
        return true;
    const auto record = entry.ReadRecord();
    return record &&
           (std::count(spared.begin(), spared.end(), record->description.id) || WorkingCopy::Of(entry)->IsOpen());
}

} // namespace

ILocalCacheManager* ILocalCacheManager::Get()
{
    static ILocalCacheManager manager;
    return &manager;
}

std::wstring ILocalCacheManager::GetCacheDirectory() const
{
    const QString folder = CacheEntry::DownloadsFolder();
    QDir().mkpath(folder);
    return folder.toStdWString();
}

DiskSpaceState ILocalCacheManager::CheckDiskSpace() const
{
    // 100 << 20 is 104,857,600. When the free space cannot be determined, the answer is Enough.
    constexpr qint64 Minimum = 100 << 20;
    const auto free = os::GetFreeDiskSpace(os::HomeSubdirectory("cache"));
    return free && *free < Minimum ? DiskSpaceState::Low : DiskSpaceState::Enough;
}

bool ILocalCacheManager::CleanExpiredCache(const std::vector<std::string>& sparedDatasetIds, std::int64_t ageSeconds)
{
    ErrorCode unread;
    return gate::Attempt(unread, [&] {
        gate::PassLocal("CleanExpiredCache");
        // Held over the whole pass, so that no entry gains unsent work or is opened between its
        // check and its removal. IsNeeded locks it again through WorkingCopy::Of, so the mutex has
        // to be recursive.
        const std::lock_guard lock(CacheEntry::Mutex());
        bool cleaned = true;
        for (const CacheEntry& entry : CacheEntry::All()) {
            // The division drops the rest: with ageSeconds 60, an entry last used 59,999 ms ago
            // counts as 59 seconds old and stays.
            if ((Now() - entry.GetLastUse()) / 1000 >= ageSeconds && !IsNeeded(entry, sparedDatasetIds))
                cleaned &= QDir(entry.GetFolder()).removeRecursively();
        }
        return cleaned;
    });
}

QStringList ILocalCacheManager::GetRescuedCopies() const
{
    QFileInfoList files;
    for (const QString& folder : {CacheEntry::RescueFolderOf(CurrentSession().userId), CacheEntry::RescueFolder()})
        files += QDir(folder).entryInfoList({"*.vesk"}, QDir::Files);
    // Newest first across both folders. Copies of the same time keep their order, the account's
    // own before those that name no account.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& one, const QFileInfo& other) {
        return one.lastModified() > other.lastModified();
    });

    QStringList paths;
    for (const QFileInfo& file : files) {
        // If both calls answered the same folder, its files would otherwise be listed twice.
        if (!paths.contains(file.filePath()))
            paths << file.filePath();
    }
    return paths;
}

std::optional<RescueReason> ILocalCacheManager::GetRescueReason(const QString& path) const
{
    QFile file(CacheEntry::ReasonPathOf(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool isNumber = false;
    const int reason = file.readAll().trimmed().toInt(&isNumber);
    // The number must be checked before the cast, because the file could hold one that is no
    // RescueReason. An empty or missing file gives no reason either.
    if (!isNumber || reason < int(RescueReason::Overtaken) || reason > int(RescueReason::Released))
        return std::nullopt;
    return RescueReason(reason);
}

bool ILocalCacheManager::MayOpen(const QString& path) const
{
    // A copy lies in its account's folder, right below the one where the copies that name none lie.
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(folder).absolutePath()).canonicalFilePath();
    const QString rescued = QFileInfo(CacheEntry::RescueFolder()).canonicalFilePath();
    // Only a file in a direct subfolder of the rescue folder belongs to an account. With the
    // rescue folder at /r, /r/u1/a.vesk has the parent /r and goes on to the account check, while
    // /r/a.vesk has the parent / and may be opened by anyone. Canonical paths keep links and ".."
    // from hiding where a file lies; a missing rescue folder gives an empty one.
    if (rescued.isEmpty() || parent != rescued)
        return true;
    return folder == QFileInfo(CacheEntry::RescueFolderOf(CurrentSession().userId)).canonicalFilePath();
}

IOfflineCacheManager* IOfflineCacheManager::Get()
{
    static IOfflineCacheManager manager;
    return &manager;
}

void IOfflineCacheManager::GetOfflineAccounts(std::vector<OfflineAccountRecord>& accounts) const
{
    accounts.clear();
    for (const CacheEntry& entry : CacheEntry::All()) {
        const auto record = entry.ReadRecord();
        // Unsent work goes before the loaded copy, as it is the later state of the document.
        auto copy = entry.ReadHeader(CacheEntry::Copy::Unsent);
        if (!copy)
            copy = entry.ReadHeader(CacheEntry::Copy::Loaded);
        if (!record || !copy)
            continue;
        const DatasetDescription& unit = record->description;
        // These references point into nested vectors. They hold because nothing is added to an
        // outer vector again before the next entry.
        auto& account = FindOrAdd(accounts, record->userId, record->userName);
        auto& project = FindOrAdd(account.projects, ToQt(unit.projectId), record->projectName);
        auto& team = FindOrAdd(project.teams, ToQt(unit.teamId), record->teamName);
        team.workUnits.push_back({project.id, unit.id, ToQt(unit.name).toStdString(), copy->version});
    }
}

} // namespace rox
