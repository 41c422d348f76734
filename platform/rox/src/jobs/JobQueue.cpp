/*
 * Runs jobs on a thread pool so that those of one line keep their order while different lines run
 * side by side. Add and Retry put a job into its line's deque in m_waiting; StartLine gives the
 * line a thread unless it has one, and that thread takes jobs through TakeNext until the line is
 * empty or the queue is held. m_runningLines records which lines have a thread, and m_mutex guards
 * it together with the deques. Close empties the deques, and the flag it sets also tells running
 * jobs to stop.
 */
#include "JobQueue.h"

#include "Client.h"
#include "Failure.h"
#include "Gate.h"
#include "store/Sql.h"

#include <QCoreApplication>

namespace rox {
namespace {

ErrorCode ClosedError()
{
    return {errors::Cancelled, L"协同服务已关闭"};
}

/// Takes the store's write lock and gives it back: a store that is busy for longer than it waits fails
/// here as it would fail a write.
void RequireWritableStore()
{
    const sql::Transaction probe;
}

} // namespace

JobQueue& JobQueue::Get()
{
    static JobQueue queue;
    return queue;
}

JobQueue::JobQueue()
{
    // Threads mostly wait for the disk, and a save should not have to wait for large files.
    m_threads.setMaxThreadCount(16);
    // Qt calls this when the application object is destroyed, so the threads have ended before
    // static objects are.
    qAddPostRoutine([] { Get().Close(); });
}

void JobQueue::Add(const std::shared_ptr<Job>& job)
{
    const std::lock_guard lock(m_mutex);
    // Checked under the mutex that Close also takes, so no job can slip into m_waiting after Close
    // has emptied it, where it would never be ended.
    if (m_closed)
        throw Failure{ClosedError()};
    // Nothing takes a job out of these two again: finished jobs stay listed, and failed ones can
    // be found for a retry.
    m_jobs.push_back(job);
    m_byId[job->GetJobId()] = job;
    Enqueue(job);
}

std::vector<std::shared_ptr<IJobEntity>> JobQueue::List(std::optional<JobType> type) const
{
    const QString user = CurrentSession().userId;
    const std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<IJobEntity>> jobs;
    if (user.isEmpty())
        return jobs;
    std::copy_if(m_jobs.begin(), m_jobs.end(), std::back_inserter(jobs),
                 [&](const auto& job) { return job->GetUserId() == user && (!type || job->GetJobType() == *type); });
    return jobs;
}

bool JobQueue::CanRetry(const std::string& id, std::int64_t createTime, const QString& user) const
{
    const std::lock_guard lock(m_mutex);
    const auto job = FindRetryable(id, createTime);
    return job && job->GetUserId() == user;
}

bool JobQueue::Retry(const std::string& id, std::int64_t createTime, const QString& user)
{
    const std::lock_guard lock(m_mutex);
    const auto job = FindRetryable(id, createTime);
    if (!job)
        return false;
    if (job->GetUserId() != user)
        Refuse(http::Forbidden, "此任务属于另一个账号");
    // The state is Queued from here on, so a second Retry of the same job finds nothing to retry
    // until it has failed again.
    job->Requeue();
    Enqueue(job);
    return true;
}

void JobQueue::Hold(bool hold)
{
    const std::lock_guard lock(m_mutex);
    // Holding does not interrupt a running job; its line stops at the next TakeNext and the rest
    // stay in m_waiting. On release the loop starts the lines that have no thread, while during a
    // hold StartLine returns at once.
    m_held = hold;
    for (const auto& [line, jobs] : m_waiting)
        StartLine(line);
}

void JobQueue::Open()
{
    m_closed = false;
}

void JobQueue::Close()
{
    decltype(m_waiting) waiting;
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
        waiting.swap(m_waiting);
    }
    // Ended outside m_mutex, because End can take other locks, as DatasetJob's takes
    // CacheEntry::Mutex.
    for (const auto& [line, jobs] : waiting) {
        for (const auto& job : jobs)
            job->End(ClosedError());
    }
    // m_mutex must be free here: the threads need it in TakeNext to find that their line is empty
    // and to end.
    m_threads.waitForDone();
}

// To be called with m_mutex held. The id alone is not enough; the creation time must match too.
std::shared_ptr<Job> JobQueue::FindRetryable(const std::string& id, std::int64_t createTime) const
{
    const auto found = m_byId.find(id);
    if (m_closed || found == m_byId.end())
        return nullptr;
    const auto& job = found->second;
    return job->GetCreateTime() == createTime && job->CanRetry() ? job : nullptr;
}

void JobQueue::Enqueue(const std::shared_ptr<Job>& job)
{
    m_waiting[job->GetLine()].push_back(job);
    StartLine(job->GetLine());
}

// To be called with m_mutex held. One thread per line is what keeps the order: with A1 and A2 in
// one line and B1 in another, B1 may run beside A1, but A2 waits until A1's Run has returned.
void JobQueue::StartLine(const QString& line)
{
    if (m_held || m_runningLines.contains(line))
        return;
    m_runningLines.insert(line);
    m_threads.start([this, line] {
        while (const auto job = TakeNext(line))
            job->Run(m_closed);
    });
}

std::shared_ptr<Job> JobQueue::TakeNext(const QString& line)
{
    const std::lock_guard lock(m_mutex);
    const auto waiting = m_waiting.find(line);
    if (m_held || waiting == m_waiting.end()) {
        // Giving up the line happens under the same lock as finding it empty. A job added at that
        // moment is either still seen here or finds the line without a thread and starts one.
        m_runningLines.remove(line);
        return nullptr;
    }
    auto job = std::move(waiting->second.front());
    waiting->second.pop_front();
    // An empty deque is never left in the map, so front() above always has a job to take.
    if (waiting->second.empty())
        m_waiting.erase(waiting);
    return job;
}

IJobManager* IJobManager::Get()
{
    static IJobManager manager;
    return &manager;
}

bool IJobManager::GetAllJobs(std::vector<std::shared_ptr<IJobEntity>>& jobs) const
{
    // With nobody logged in the list is empty, and the answer is still true.
    jobs = JobQueue::Get().List(std::nullopt);
    return true;
}

bool IJobManager::GetJobsByType(std::vector<std::shared_ptr<IJobEntity>>& jobs, JobType type) const
{
    jobs = JobQueue::Get().List(type);
    return true;
}

IApplicationJob* IApplicationJob::Get()
{
    static IApplicationJob control;
    return &control;
}

bool IApplicationJob::CanRetryJob(const std::string& jobId, std::int64_t createTime) const
{
    return JobQueue::Get().CanRetry(jobId, createTime, CurrentSession().userId);
}

bool IApplicationJob::RetryJob(const std::string& jobId, std::int64_t createTime)
{
    // A job handed to a store that cannot take its writes would only fail again. The caller hears why,
    // and the job stays to be retried.
    return gate::Call(__func__, [&](const QString& user) {
        RequireWritableStore();
        return JobQueue::Get().Retry(jobId, createTime, user);
    });
}

} // namespace rox
