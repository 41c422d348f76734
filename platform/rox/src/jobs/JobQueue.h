#pragma once

#include "Job.h"

#include <QSet>
#include <QThreadPool>

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rox {

/// All jobs of this process, and the threads that run them.
class JobQueue
{
public:
    static JobQueue& Get();

    /// Throws a Failure while the queue is closed.
    void Add(const std::shared_ptr<Job>& job);

    /// The jobs of the session's user, none while nobody is logged in.
    std::vector<std::shared_ptr<IJobEntity>> List(std::optional<JobType> type) const;

    /// Only the user whose session queued a job may send it again: it is done as that user, and its line tells
    /// that user why it failed. Retry refuses anybody else's.
    bool CanRetry(const std::string& id, std::int64_t createTime, const QString& user) const;
    bool Retry(const std::string& id, std::int64_t createTime, const QString& user);

    void Hold(bool hold);

    void Open();

    /// Fails the waiting jobs, stops the running ones and waits for them.
    void Close();

private:
    JobQueue();

    std::shared_ptr<Job> FindRetryable(const std::string& id, std::int64_t createTime) const;
    void Enqueue(const std::shared_ptr<Job>& job);
    void StartLine(const QString& line);
    std::shared_ptr<Job> TakeNext(const QString& line);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Job>> m_jobs;
    std::unordered_map<std::string, std::shared_ptr<Job>> m_byId;
    std::map<QString, std::deque<std::shared_ptr<Job>>> m_waiting;
    QSet<QString> m_runningLines;
    bool m_held = false;
    disk::StopFlag m_closed = false;
    QThreadPool m_threads;
};

} // namespace rox
