/*
 * Records the process's project file transfers and reports them to the page. The threads that move
 * files write a transfer's atomic state and counts, and its error text under a mutex. Beginning,
 * requeueing, ending or adding a transfer calls Touch, which queues the start of a timer on the
 * list's own thread. Each tick turns the session user's transfers into JSON, emits it if it
 * differs from the last one told, and stops the timer once no transfer is unfinished.
 */
#include "Transfers.h"

#include "Client.h"
#include "Text.h"
#include "cache/CacheEntry.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

namespace rox {
namespace {

constexpr int TellEveryMs = 250;

// As many as the page shows of the job lists.
constexpr std::size_t MostListed = 100;

} // namespace

Transfer::Transfer(Direction direction, QString name, QString projectId, QString path, std::int64_t createTime,
                   QString userId)
    : m_direction(direction)
    , m_name(std::move(name))
    , m_projectId(std::move(projectId))
    , m_path(std::move(path))
    , m_createTime(createTime)
    , m_userId(std::move(userId))
{}

void Transfer::Begin(qint64 total)
{
    m_moved = 0;
    m_total = total;
    // Set after the counts: ToJson reads the state first, so a transfer that it shows as running
    // already has its total.
    m_state = JobState::Running;
    TransferList::Get().Touch();
}

void Transfer::Requeue()
{
    {
        const std::lock_guard lock(m_errorMutex);
        m_error.clear();
    }
    m_moved = 0;
    m_state = JobState::Queued;
    TransferList::Get().Touch();
}

void Transfer::End(const ErrorCode& error)
{
    {
        // The reason is stored before the state, so a ToJson that sees the failure set below finds
        // its text too.
        const std::lock_guard lock(m_errorMutex);
        m_error = error.IsError() ? ToQt(error.GetErrorMessage()) : QString();
    }
    m_state = error.IsError() ? JobState::Failed : JobState::Finished;
    TransferList::Get().Touch();
}

bool Transfer::IsUnfinished() const
{
    const JobState state = m_state;
    return state == JobState::Queued || state == JobState::Running;
}

QJsonObject Transfer::ToJson(const QString& cacheFolder) const
{
    const bool down = m_direction == Direction::Down;
    const std::lock_guard lock(m_errorMutex);
    // The slash keeps out sibling folders: with the cache at /a/cache, /a/cache/x counts as inside
    // and /a/cache2/x does not.
    return {
        {"direction", down ? "down" : "up"},
        {"name", m_name},
        {"projectId", m_projectId},
        {"path", m_path},
        {"intoCache", down && m_path.startsWith(cacheFolder + '/')},
        {"createTime", static_cast<qint64>(m_createTime)},
        {"state", static_cast<int>(m_state.load())},
        {"moved", m_moved.load()},
        {"total", m_total.load()},
        {"error", m_error},
    };
}

TransferList& TransferList::Get()
{
    static TransferList list;
    return list;
}

TransferList::TransferList()
    : m_timer(new QTimer(this))
{
    // The transfers' threads tell it of their progress; it tells the page from the UI thread.
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        // The first caller may be on any thread. The timer moves along because it is a child of
        // the list.
        moveToThread(application->thread());
        qAddPostRoutine(Stop);
    }
    m_timer->setInterval(TellEveryMs);
    connect(m_timer, &QTimer::timeout, this, &TransferList::Tell);
}

std::shared_ptr<Transfer> TransferList::Add(Transfer::Direction direction, const QString& name,
                                            const QString& projectId, const QString& path, std::int64_t createTime,
                                            const QString& userId)
{
    auto transfer = std::make_shared<Transfer>(direction, name, projectId, path, createTime, userId);
    {
        const std::lock_guard lock(m_mutex);
        // The limit spans all users. The 101st entry pushes out the oldest ended one; unfinished
        // ones are passed over, so 101 running transfers all stay.
        m_transfers.push_back(transfer);
        for (auto oldest = m_transfers.begin(); m_transfers.size() > MostListed && oldest != m_transfers.end();)
            oldest = (*oldest)->IsUnfinished() ? std::next(oldest) : m_transfers.erase(oldest);
    }
    Touch();
    return transfer;
}

void TransferList::Touch()
{
    // A timer may only be started on its own thread. One already active is left alone, as starting
    // it again would restart its interval and frequent touches could put off Tell endlessly.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_timer->isActive())
                m_timer->start();
        },
        Qt::QueuedConnection);
}

QJsonArray TransferList::ToJson(const QString& userId) const
{
    // Copied pointers keep the transfers alive after the lock is released, even if Add drops them
    // meanwhile.
    std::vector<std::shared_ptr<Transfer>> transfers;
    {
        const std::lock_guard lock(m_mutex);
        std::copy_if(m_transfers.begin(), m_transfers.end(), std::back_inserter(transfers),
                     [&](const auto& transfer) { return transfer->GetUserId() == userId; });
    }
    // Only compared with: a look at the list makes no folder.
    const QString cacheFolder = CacheEntry::DownloadsFolder();
    QJsonArray list;
    for (const auto& transfer : transfers)
        list << transfer->ToJson(cacheFolder);
    return list;
}

// One that ends after the list was made touches it again, so its end is told in the next round. The
// page asks for the list when somebody logs in.
void TransferList::Tell()
{
    const QString user = CurrentSession().userId;
    const QJsonArray transfers = ToJson(user);
    if (!user.isEmpty() && transfers != m_told) {
        m_told = transfers;
        emit Changed(transfers);
    }
    // Locked only now, since ToJson takes the same non-recursive mutex. Other users' unfinished
    // transfers keep the timer running too.
    const std::lock_guard lock(m_mutex);
    if (std::none_of(m_transfers.begin(), m_transfers.end(), [](const auto& one) { return one->IsUnfinished(); }))
        m_timer->stop();
}

void TransferList::Stop()
{
    Get().m_timer->stop();
}

} // namespace rox
