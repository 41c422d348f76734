#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace vesk {

/// The collaboration client's jobs and their states as of the last UpdateJobs. Reading the states once
/// keeps a job that ends between two questions from being marked as handled when it never was. A
/// failed job counts as finished.
class CollaborationJobList
{
public:
    static CollaborationJobList* Get();

    void UpdateJobs();

    bool IsAllJobsFinished() const { return m_allFinished; }
    bool IsDatasetJobsFinished(const std::wstring& datasetId) const;

    /// Whether the last job of the work unit has failed, handled or not: a job that is retried fails again as the
    /// version that its first failure has already handled.
    bool HasLastDatasetJobFailed(const std::wstring& datasetId) const;

    /// The work units, in ascending order, that have jobs not yet handled, all of them finished.
    std::vector<std::wstring> GetFinishedJobs() const;

    /// How many work-unit jobs have reached the cloud, retried ones included.
    int GetSentDatasetJobCount() const;

    void MarkDatasetJobsHandled(const std::wstring& datasetId);
    void MarkFinishedJobsHandled();

private:
    struct DatasetJob
    {
        std::string datasetId;
        int version;
        bool finished;
        bool failed;
    };

    bool IsHandled(const DatasetJob& job) const;

    std::unordered_map<std::string, std::set<int>> m_handledVersions;
    std::vector<DatasetJob> m_datasetJobs;
    bool m_allFinished = true;
};

/// Gives up the edit permission of a work unit. A failure leaves it to the collaboration platform.
void ReleaseEditPermission(const std::wstring& datasetId);

} // namespace vesk
