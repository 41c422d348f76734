#pragma once

#include "CacheEntry.h"

namespace rox {

class DatasetJob;

/// The edits of one document, from its load on.
struct Lineage
{
    int baseVersion = 0; ///< The cloud version that its next upload must find.
    QString unsentId;    ///< The unsent work that it contains, and may therefore replace.
    std::vector<ConfigReference> references;
    QStringList unconfirmed; ///< The contents that it gave to jobs since its base version.
};

/// What this process is doing with a cache entry. All access is under CacheEntry::Mutex.
struct WorkingCopy
{
    static std::shared_ptr<WorkingCopy> Of(const CacheEntry& entry);

    bool IsOpen() const { return !openMark.expired(); }

    /// Makes the bytes the entry's unsent work and answers their id. Unsent work of another lineage
    /// is rescued first.
    QString WriteUnsent(const CacheEntry& entry, const QByteArray& bytes);

    /// The last job's content is no longer the user's latest word, so it must not be sent again.
    void RetireLastJob();

    std::shared_ptr<Lineage> lineage;
    std::weak_ptr<void> openMark;
    std::weak_ptr<DatasetJob> lastJob;
    bool localOnly = false;
};

} // namespace rox
