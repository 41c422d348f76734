#pragma once

#include <rox/ErrorCode.h>
#include <rox/IJobManager.h>

#include <QJsonArray>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace rox {

/// One project file on its way up or down. The thread that moves it counts the bytes; the page shows
/// how far it has come, how it ended and why.
class Transfer
{
public:
    enum class Direction { Up, Down };

    Transfer(Direction direction, QString name, QString projectId, QString path, std::int64_t createTime,
             QString userId);

    /// The bytes start to move.
    void Begin(qint64 total);

    /// A retry waits again, without the reason of its earlier failure.
    void Requeue();

    /// All of the bytes that have moved so far.
    void Moved(qint64 bytes) { m_moved = bytes; }

    /// An error that is none means success.
    void End(const ErrorCode& error);

    bool IsUnfinished() const;
    const QString& GetUserId() const { return m_userId; }

    /// A download into the cache is for the application itself, not for the person.
    QJsonObject ToJson(const QString& cacheFolder) const;

private:
    const Direction m_direction;
    const QString m_name;
    const QString m_projectId;
    const QString m_path;
    const std::int64_t m_createTime;
    const QString m_userId;
    std::atomic<JobState> m_state = JobState::Queued;
    std::atomic<qint64> m_moved = 0;
    std::atomic<qint64> m_total = 0;
    mutable std::mutex m_errorMutex;
    QString m_error;
};

/// The transfers of project files in this process, oldest first. It tells the session's user of theirs a
/// few times a second while one is under way, and once more after the last one has ended; nobody while
/// nobody is logged in. Callable from any thread.
class TransferList : public QObject
{
    Q_OBJECT

public:
    static TransferList& Get();

    /// The transfer belongs to the user, who alone is told of it.
    std::shared_ptr<Transfer> Add(Transfer::Direction direction, const QString& name, const QString& projectId,
                                  const QString& path, std::int64_t createTime, const QString& userId);

    /// For a transfer that has begun or ended: the list is told of soon.
    void Touch();

    /// Those of the user.
    QJsonArray ToJson(const QString& userId) const;

signals:
    void Changed(const QJsonArray& transfers);

private:
    TransferList();
    void Tell();
    static void Stop();

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Transfer>> m_transfers;
    QTimer* m_timer;
    QJsonArray m_told;
};

} // namespace rox
