#pragma once

#include <rox/ErrorCode.h>

#include <vector>

namespace rox {

enum class JobState { Queued = 0, Running = 1, Finished = 2, Failed = 3 };
enum class JobType { Dataset = 1, File = 2, Template = 3 };

/// A background transfer. The object is live: worker threads change its state.
class IJobEntity
{
public:
    virtual ~IJobEntity();

    virtual JobState GetJobState() const = 0;
    virtual JobType GetJobType() const = 0;
    virtual std::string GetJobId() const = 0;
    virtual void GetJobError(ErrorCode& error) const = 0;

    /// Milliseconds since 1970.
    virtual std::int64_t GetCreateTime() const = 0;
};

class IUploadDatasetJobEntity : public virtual IJobEntity
{
public:
    virtual std::string GetDatasetId() const = 0;
    virtual int GetDatasetVersion() const = 0;
    virtual bool IsForPublish() const = 0;
};

/// The upload of a project file or of a template.
class IUploadFileJobEntity : public virtual IJobEntity
{
public:
    virtual std::wstring GetFileName() const = 0;
    virtual std::wstring GetFileId() const = 0;
    virtual std::string GetProjectId() const = 0;
};

/// The jobs of this process that the session's user queued, oldest first: none while nobody is logged
/// in. Finished ones stay listed; the given list is replaced.
class IJobManager
{
public:
    static IJobManager* Get();

    bool GetAllJobs(std::vector<std::shared_ptr<IJobEntity>>& jobs) const;
    bool GetJobsByType(std::vector<std::shared_ptr<IJobEntity>>& jobs, JobType type) const;
};

class IApplicationJob
{
public:
    static IApplicationJob* Get();

    /// True for a failed job, unless later work on the same work unit has replaced it.
    bool CanRetryJob(const std::string& jobId, std::int64_t createTime) const;

    /// False for a job that cannot be retried, and, with the reason as the last response error, while the
    /// session, the network or a busy store would fail it again.
    bool RetryJob(const std::string& jobId, std::int64_t createTime);
};

} // namespace rox
