#pragma once

#include "Job.h"
#include "cache/WorkingCopy.h"

namespace rox {

/// Uploads a save or a publish that is already in the local cache. It needs the work unit to be held by
/// no other application and unchanged in the cloud, so that it never overwrites a colleague's version.
class DatasetJob : public Job, public IUploadDatasetJobEntity
{
public:
    /// To be called under CacheEntry::Mutex, before the job becomes the working copy's last one.
    DatasetJob(const QString& datasetId, CacheEntry entry, QString contentId, DatasetUpload upload);

    std::string GetDatasetId() const override { return GetLine().toStdString(); }
    int GetDatasetVersion() const override { return m_version; }
    bool IsForPublish() const override { return m_publish; }

    /// How the first attempt ends.
    std::shared_future<UploadOutcome> GetOutcome() const { return m_outcome; }

    bool CanRetry() const override { return Job::CanRetry() && !m_retired; }
    void End(const ErrorCode& error) override;

    /// Rules out a retry. To be called under CacheEntry::Mutex.
    void Retire();

private:
    void Transfer(const QString& userId, const disk::StopFlag& stop) override;
    int GetBaseVersion() const;
    void NoteSent(int version);

    const CacheEntry m_entry;
    const std::shared_ptr<WorkingCopy> m_copy;
    const std::shared_ptr<Lineage> m_lineage;
    const QString m_contentId;
    const bool m_publish;
    DatasetUpload m_upload; ///< Emptied once it can no longer be sent.
    std::atomic<int> m_version;
    std::atomic<bool> m_retired = false;
    std::optional<std::promise<UploadOutcome>> m_promise{std::in_place};
    const std::shared_future<UploadOutcome> m_outcome = m_promise->get_future();
};

} // namespace rox
