/*
 * Keeps one WorkingCopy per cache folder for the life of the process, so that separate CacheEntry
 * objects for one folder share their state.
 */
#include "WorkingCopy.h"

#include "Text.h"
#include "jobs/DatasetJob.h"

namespace rox {

std::shared_ptr<WorkingCopy> WorkingCopy::Of(const CacheEntry& entry)
{
    static std::map<QString, std::shared_ptr<WorkingCopy>> copies;
    const std::lock_guard lock(CacheEntry::Mutex());
    auto& copy = copies[entry.GetFolder()];
    if (!copy)
        copy = std::make_shared<WorkingCopy>();
    return copy;
}

QString WorkingCopy::WriteUnsent(const CacheEntry& entry, const QByteArray& bytes)
{
    if (entry.Has(CacheEntry::Copy::Unsent)) {
        const auto unsent = entry.ReadHeader(CacheEntry::Copy::Unsent);
        // If the lineage last wrote id A and the file holds B, or its header is unreadable, the
        // file is not this document's own and is rescued before Write replaces it.
        if (!unsent || unsent->id != lineage->unsentId)
            entry.RescueUnsent(RescueReason::Replaced);
    }
    const QString id = NewId();
    entry.Write(CacheEntry::Copy::Unsent, {lineage->baseVersion, id, lineage->references, lineage->unconfirmed}, bytes);
    return lineage->unsentId = id;
}

void WorkingCopy::RetireLastJob()
{
    if (const auto job = lastJob.lock())
        job->Retire();
}

} // namespace rox
