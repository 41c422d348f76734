/*
 * Carries a job through its states: Queued when constructed, Running in Run, then Failed or
 * Finished in End, and Queued again by Requeue. Run calls the derived class's Transfer inside
 * gate::Call and passes the resulting error to the virtual End.
 */
#include "Job.h"

#include "Client.h"
#include "Gate.h"
#include "Text.h"

#include <rox/IApplication.h>

namespace rox {
namespace {

const char* OperationOf(JobType type)
{
    if (type == JobType::Dataset)
        return "UploadDatasetJob";
    return type == JobType::File ? "UploadFileJob" : "UploadTemplateJob";
}

} // namespace

IJobEntity::~IJobEntity() = default;

Job::Job(JobType type, QString line)
    : m_type(type)
    , m_line(std::move(line))
    , m_userId(CurrentSession().userId)
    , m_id(NewId().toStdString())
    , m_createTime(Now())
{}

void Job::GetJobError(ErrorCode& error) const
{
    // Callers ask for the error while a queue thread may be writing it in End.
    const std::lock_guard lock(m_errorMutex);
    error = m_error;
}

bool Job::IsUnfinished() const
{
    // Read once, so that both comparisons judge the same state.
    const JobState state = m_state;
    return state == JobState::Queued || state == JobState::Running;
}

void Job::Run(const disk::StopFlag& stop)
{
    m_state = JobState::Running;
    const ErrorRecord record; // The job's failure is its own, and nobody else's last error.
    ErrorCode error;
    gate::Call(OperationOf(m_type), error, [&](const QString& user) {
        // Another user may have logged in while the job waited, and the upload must not be made in
        // that user's name.
        if (user != m_userId)
            Refuse(http::Forbidden, "此任务属于另一个账号");
        Transfer(user, stop);
        return true;
    });
    End(error);
}

void Job::Requeue()
{
    const std::lock_guard lock(m_errorMutex);
    m_error = {};
    m_state = JobState::Queued;
}

void Job::End(const ErrorCode& error)
{
    const std::lock_guard lock(m_errorMutex);
    m_error = error;
    m_state = error.IsError() ? JobState::Failed : JobState::Finished;
}

} // namespace rox
