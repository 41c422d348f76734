/*
 * Keeps a snapshot of the collaboration jobs and remembers which versions of each work unit have
 * been handled. UpdateJobs replaces the snapshot, while the handled versions outlast it; the
 * queries and the marking use these two alone. GetFinishedJobs and the marking after it must
 * therefore run with no UpdateJobs between them, or a job that ended meanwhile would be marked
 * without having been reported.
 */
#include "Jobs/VeskCollaborationJobList.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IJobManager.h>
#include <tund/StringUtil.h>

#include <algorithm>
#include <map>

namespace vesk {

CollaborationJobList* CollaborationJobList::Get()
{
    static CollaborationJobList list;
    return &list;
}

void CollaborationJobList::UpdateJobs()
{
    std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
    rox::IJobManager::Get()->GetAllJobs(jobs);

    m_allFinished = true;
    m_datasetJobs.clear();
    for (const auto& job : jobs) {
        const rox::JobState state = job->GetJobState();
        const bool finished = state == rox::JobState::Finished || state == rox::JobState::Failed;
        // Jobs of every kind count here, though only uploads are listed below. Without any jobs
        // the result stays true.
        m_allFinished &= finished;
        if (const auto* upload = dynamic_cast<const rox::IUploadDatasetJobEntity*>(job.get()))
            m_datasetJobs.push_back(
                {upload->GetDatasetId(), upload->GetDatasetVersion(), finished, state == rox::JobState::Failed});
    }
}

bool CollaborationJobList::IsDatasetJobsFinished(const std::wstring& datasetId) const
{
    const std::string id = tund::StringUtil::ToString(datasetId);
    return std::none_of(m_datasetJobs.begin(), m_datasetJobs.end(),
                        [&](const DatasetJob& job) { return !job.finished && job.datasetId == id; });
}

bool CollaborationJobList::HasLastDatasetJobFailed(const std::wstring& datasetId) const
{
    const std::string id = tund::StringUtil::ToString(datasetId);
    // The search runs from the back, so a failure followed by a success of the same work unit
    // gives false, as does a work unit without jobs.
    const auto last = std::find_if(m_datasetJobs.rbegin(), m_datasetJobs.rend(),
                                   [&](const DatasetJob& job) { return job.datasetId == id; });
    return last != m_datasetJobs.rend() && last->failed;
}

std::vector<std::wstring> CollaborationJobList::GetFinishedJobs() const
{
    std::map<std::string, bool> isBusy;
    for (const DatasetJob& job : m_datasetJobs) {
        // One unfinished job holds its work unit back: with version 3 finished and version 4
        // running, nothing is reported until 4 ends. Handled jobs are left out, so that old
        // versions don't bring their work unit up again.
        if (!job.datasetId.empty() && !IsHandled(job))
            isBusy[job.datasetId] |= !job.finished;
    }

    std::vector<std::wstring> datasetIds;
    for (const auto& [datasetId, busy] : isBusy) {
        if (!busy)
            datasetIds.push_back(tund::StringUtil::ToWString(datasetId));
    }
    return datasetIds;
}

int CollaborationJobList::GetSentDatasetJobCount() const
{
    // A failed job is also marked as finished, hence the second test.
    return static_cast<int>(std::count_if(m_datasetJobs.begin(), m_datasetJobs.end(),
                                          [](const DatasetJob& job) { return job.finished && !job.failed; }));
}

void CollaborationJobList::MarkDatasetJobsHandled(const std::wstring& datasetId)
{
    const std::string id = tund::StringUtil::ToString(datasetId);
    for (const DatasetJob& job : m_datasetJobs) {
        // Unfinished jobs stay unmarked, so that GetFinishedJobs can still report them once they
        // end.
        if (job.finished && job.datasetId == id)
            m_handledVersions[id].insert(job.version);
    }
}

void CollaborationJobList::MarkFinishedJobsHandled()
{
    for (const DatasetJob& job : m_datasetJobs) {
        if (job.finished)
            m_handledVersions[job.datasetId].insert(job.version);
    }
}

bool CollaborationJobList::IsHandled(const DatasetJob& job) const
{
    const auto handled = m_handledVersions.find(job.datasetId);
    return handled != m_handledVersions.end() && handled->second.count(job.version) > 0;
}

void ReleaseEditPermission(const std::wstring& datasetId)
{
    rox::ErrorCode error;
    const std::string id = tund::StringUtil::ToString(datasetId);
    // The error is not looked at after either call: an empty id alone tells that the look-up gave
    // nothing.
    const std::string describedId = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(id, error).id;

    // A look-up that failed must not leave the work unit locked.
    rox::IDatasetPermission::ReleaseDatasetPermission(describedId.empty() ? id : describedId, error);
}

} // namespace vesk
