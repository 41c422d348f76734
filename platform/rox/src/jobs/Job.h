#pragma once

#include "Disk.h"

#include <rox/IJobManager.h>

#include <mutex>

namespace rox {

/// What the kinds of jobs have in common. Jobs of one line run one after another, in their order.
class Job : public virtual IJobEntity
{
public:
    Job(JobType type, QString line);

    JobState GetJobState() const override { return m_state; }
    JobType GetJobType() const override { return m_type; }
    std::string GetJobId() const override { return m_id; }
    std::int64_t GetCreateTime() const override { return m_createTime; }
    void GetJobError(ErrorCode& error) const override;

    const QString& GetLine() const { return m_line; }

    /// The user whose session queued it. Only that user's jobs are listed.
    const QString& GetUserId() const { return m_userId; }
    bool IsUnfinished() const;
    virtual bool CanRetry() const { return m_state == JobState::Failed; }

    void Run(const disk::StopFlag& stop);

    /// For a retry: the job waits again, and its earlier failure is past.
    virtual void Requeue();

    /// Gives the job its final state; an error that is none means success.
    virtual void End(const ErrorCode& error);

protected:
    /// Does the job's work, or throws a Failure.
    virtual void Transfer(const QString& userId, const disk::StopFlag& stop) = 0;

private:
    const JobType m_type;
    const QString m_line;
    const QString m_userId;
    const std::string m_id;
    const std::int64_t m_createTime;
    std::atomic<JobState> m_state = JobState::Queued;
    mutable std::mutex m_errorMutex;
    ErrorCode m_error;
};

} // namespace rox
