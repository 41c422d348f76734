#include "OwedWork.h"

#include "Client.h"
#include "Gate.h"
#include "OwedJournal.h"
#include "Text.h"
#include "cache/CacheEntry.h"
#include "store/Content.h"
#include "store/TakeBack.h"

#include <os/Paths.h>
#include <os/SharedFile.h>
#include <rox/FileFailure.h>
#include <rox/IApplication.h>
#include <rox/Network.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <deque>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace rox {
namespace {

using journal::Wait;

/// As many works as one pass sends, and as many as the journal takes for one account and store: beyond
/// that, new work waits until what is owed has gone, rather than grow the journal.
constexpr int MaxOwedWorks = 1000;

/// What one turn of the window's event loop spends on sending, before the next turn.
constexpr qint64 SliceMs = 20;

/// How long sending waits after a pass that kept something, doubled after each such pass.
constexpr int FirstRetryMs = 10'000;
constexpr int LastRetryMs = 10 * 60'000;

/// A work's state in the journal.
enum class State {
    Open = 1,       ///< Its application is doing it.
    GivenUp = 2,    ///< Owed: what it made is to go again.
    HandedOver = 3, ///< Its application finished it, and its last change is on its way to the store.
};

/// Each kind: its name in the journal, the operation by which its steps pass the client's gate, and the
/// store's side of it.
struct Kind
{
    OwedKind kind;
    const char* name;
    const char* operation;
    store::TakeBackOperation takeBack;
};

const Kind kinds[] = {
    {OwedKind::RemoveProject, "removeProject", "RemoveProject", &store::RemoveMadeProject},
    {OwedKind::RemoveTeam, "removeTeam", "RemoveTeam", &store::RemoveMadeTeam},
    {OwedKind::RemoveWorkUnit, "removeWorkUnit", "RemoveWorkUnit", &store::RemoveMadeWorkUnit},
    {OwedKind::GiveBackPermission, "giveBackPermission", "GiveBackPermission", &store::GiveBackGrant},
    {OwedKind::Unbind, "unbind", "Unbind", &store::UnbindMadeTie},
    {OwedKind::TakeBackSet, "takeBackSet", "TakeBackSet", &store::TakeBackMadeSet},
    {OwedKind::RemoveComponents, "removeComponents", "RemoveComponents", &store::RemoveMadeComponents},
    {OwedKind::RemoveSettings, "removeSettings", "RemoveSettings", &store::RemoveMadeSettings},
};

const Kind* FindKind(OwedKind kind)
{
    const auto found =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& each) { return each.kind == kind; });
    return found == std::end(kinds) ? nullptr : found;
}

const Kind* FindKind(const QString& name)
{
    const auto found =
        std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& each) { return name == each.name; });
    return found == std::end(kinds) ? nullptr : found;
}

QString ThisStore()
{
    return QDir(os::StoreDirectory()).absolutePath();
}

bool IsOnUiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// ---- Works and steps as the journal holds them ----

struct Step
{
    QString key;
    const Kind* kind = nullptr;
    store::Made made;
};

struct Work
{
    QString id;
    QString userId;
    QString name;
    QString instance;
    QString sender;
    State state = State::Open;
};

Work WorkOf(const sql::Row& row)
{
    return {row.Text("id"),       row.Text("user_id"), row.Text("name"),
            row.Text("instance"), row.Text("sender"),  State(row.Int("state"))};
}

/// The work's steps, the last made first. A row of a kind that this version does not know is left alone.
std::vector<Step> StepsOf(const QString& workId, Wait wait)
{
    std::vector<Step> steps;
    for (const sql::Row& row :
         journal::All("SELECT * FROM steps WHERE work = ? ORDER BY position DESC", wait, {workId})) {
        const Kind* kind = FindKind(row.Text("kind"));
        if (!kind)
            continue;
        steps.push_back({row.Text("key"), kind,
                         store::Made{row.Text("key"), row.Flag("earlier"), row.Text("project"), row.Text("dataset"),
                                     row.Text("building"), ConfigType(row.Int("type"))}});
    }
    return steps;
}

void InsertStep(const QString& workId, int position, const QString& key, const char* kind, const store::Made& made,
                Wait wait)
{
    journal::Execute("INSERT OR IGNORE INTO steps (key, work, position, kind, project, dataset, building, type, "
                     "earlier) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     wait,
                     {key, workId, position, QString(kind), made.projectId, made.datasetId, made.buildingId,
                      int(made.type), made.isEarlier});
}

void InsertWork(const QString& id, const Session& session, const QString& name, State state, Wait wait)
{
    journal::Execute("INSERT INTO works (id, store, user_id, account, name, instance, state, made) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     wait,
                     {id, ThisStore(), session.userId, session.account, name, Client::InstanceId(), int(state),
                      QDateTime::currentMSecsSinceEpoch()});
}

// ---- What this process keeps ----

/// The work that is open on this thread, and the steps that it made so far.
struct OpenWork
{
    QString id;
    QString name;
    QString userId;
    int loopLevel = 0;          ///< The event loop that the work runs in.
    std::vector<OwedKind> made; ///< The kinds of its steps, in the order in which they were made.
};

thread_local std::optional<OpenWork> openWork;

/// Set while steps are sent, whose own calls pass the gate too.
thread_local bool isSending = false;

struct Shared
{
    std::mutex mutex;
    std::function<void(const OwedWorkEnd&)> endHandler;
    std::set<QString> finished; ///< Work that reached its end, whose removal from the journal is still to be written.
    std::set<QString> givenUp;  ///< Work given up here, whose state could not be written.
} shared;

void Tell(const QString& name, const QString& reason)
{
    if (!QCoreApplication::instance())
        return;
    const OwedWorkEnd end{name.toStdWString(), reason.toStdWString()};
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [end] {
            std::function<void(const OwedWorkEnd&)> handler;
            {
                const std::lock_guard lock(shared.mutex);
                handler = shared.endHandler;
            }
            if (handler)
                handler(end);
        },
        Qt::QueuedConnection);
}

/// A journal that was put aside is told once.
void TellWhatWasSetAside()
{
    if (const std::optional<QString> notice = journal::TakeSetAsideNotice())
        Tell({}, *notice);
}

/// Runs a use of the journal that may fail without harm: it is tried again later.
template <class Use>
bool TryJournal(Use use)
{
    try {
        use();
        TellWhatWasSetAside();
        return true;
    } catch (const Failure&) {
        TellWhatWasSetAside();
        return false;
    }
}

/// A finished work stays in the journal until the store holds its last change: a kill until then leaves it to
/// be looked up in the store.
void HandOver(const QString& id, Wait wait)
{
    journal::Execute("UPDATE works SET state = ? WHERE id = ? AND state = ?", wait,
                     {int(State::HandedOver), id, int(State::Open)});
}

void WriteFinishedWork(Wait wait)
{
    std::set<QString> finished;
    {
        const std::lock_guard lock(shared.mutex);
        finished = shared.finished;
    }
    for (const QString& id : finished) {
        if (TryJournal([&] { HandOver(id, wait); })) {
            const std::lock_guard lock(shared.mutex);
            shared.finished.erase(id);
        }
    }
}

bool IsFinishedHere(const QString& id)
{
    const std::lock_guard lock(shared.mutex);
    return shared.finished.count(id) != 0;
}

bool IsGivenUpHere(const QString& id)
{
    const std::lock_guard lock(shared.mutex);
    return shared.givenUp.count(id) != 0;
}

// ---- Applications of the home ----

/// An application of the home holds the mark of its instance from its first owed work until it closes.
/// The open work of another one is sent only once that one has ended: until then it may still finish it.
/// The folder is the home's own: never a link that leads elsewhere.
std::optional<QString> InstancesFolder(QString& reason)
{
    const QString folder = os::HomeDirectory() + "/instances";
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path, S_IRWXU) != 0 && errno != EEXIST) {
        reason = DescribeFileFailure(errno);
        return std::nullopt;
    }
    struct stat status = {};
    if (::lstat(path, &status) != 0) {
        reason = DescribeFileFailure(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        reason = QString("%1不是本用户的文件夹").arg(folder);
        return std::nullopt;
    }
    if ((status.st_mode & 0777) != S_IRWXU)
        ::chmod(path, S_IRWXU);
    return folder;
}

std::mutex markMutex;
std::optional<os::NamedEvent> instanceMark;

/// False, with the reason, when the mark cannot be made: then no other application can tell that this one
/// still runs, and no work may start.
bool MarkThisInstance(QString& reason)
{
    const std::lock_guard lock(markMutex);
    if (instanceMark)
        return true;
    const std::optional<QString> folder = InstancesFolder(reason);
    if (!folder)
        return false;
    instanceMark.emplace(folder->toStdString(), Client::InstanceId().toStdString());
    if (instanceMark->Error() == 0)
        return true;
    reason = DescribeFileFailure(instanceMark->Error());
    instanceMark.reset();
    return false;
}

bool IsRunning(const QString& instance)
{
    if (instance == Client::InstanceId())
        return true;
    QString reason;
    const std::optional<QString> folder = InstancesFolder(reason);
    if (instance.isEmpty() || !os::IsPlainFileName(instance) || !folder)
        return false;
    const QString path = *folder + '/' + instance;
    struct stat status = {};
    if (::lstat(QFile::encodeName(path), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const bool isRunning = os::NamedEvent(folder->toStdString(), instance.toStdString()).AlreadyExisted();
    if (!isRunning)
        QFile::remove(path);
    return isRunning;
}

// ---- Sending the steps ----

/// This application no longer holds the permission, or no longer edits with it.
void ForgetHeldHere(const QString& datasetId)
{
    const Client client;
    client->heldDatasets.remove(datasetId);
    client->editableDatasets.remove(datasetId);
    client->grants.remove(datasetId);
}

/// How a step ended, and whether the store could not be reached for it: then the others wait too.
struct Result
{
    store::TakeBack taken;
    bool isOutOfReach = false;
};

/// Whatever keeps a step from the store now may pass: the store out of reach or busy, a session that
/// ended, a right that the user lost. Only a request that the store cannot take is dropped. A refusal of
/// this step alone keeps the other works from nothing.
Result OutcomeOf(const ErrorCode& error)
{
    const HttpError* http = error.GetHttpError();
    if (http && http->GetHttpCode() == http::BadRequest)
        return {{store::TakeBackOutcome::Dropped, QString::fromStdWString(error.GetErrorMessage())}};
    const bool isRefusal = http && http->GetHttpCode() > http::BadRequest && http->GetHttpCode() < 500;
    return {{store::TakeBackOutcome::Kept, {}}, !isRefusal};
}

/// One step in one store transaction, which asks again for the session of the account that owes it.
Result Run(const Step& step, const Work& work, const QStringList& ownGrants)
{
    if (CurrentSession().userId != work.userId)
        return {{store::TakeBackOutcome::Kept, {}}, true};
    const ErrorRecord record;
    ErrorCode error;
    const std::optional<store::TakeBack> result = gate::Attempt(error, [&]() -> std::optional<store::TakeBack> {
        const QString user = gate::PassAsUser(step.kind->operation);
        if (user != work.userId)
            return store::TakeBack{store::TakeBackOutcome::Kept, {}};
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        const store::TakeBack taken = step.kind->takeBack(step.made, user, ownGrants);
        if (taken.outcome == store::TakeBackOutcome::Done)
            transaction.Commit();
        return taken;
    });
    if (!result)
        return OutcomeOf(error);
    if (result->outcome == store::TakeBackOutcome::Done &&
        (step.kind->kind == OwedKind::RemoveProject || step.kind->kind == OwedKind::RemoveWorkUnit))
        gate::TryQuietly(store::RemoveUnusedContents);
    if (step.kind->kind == OwedKind::GiveBackPermission && result->outcome == store::TakeBackOutcome::Done &&
        Client()->grants.value(step.made.datasetId) == step.key)
        ForgetHeldHere(step.made.datasetId);
    return {*result};
}

/// Takes the work for this application to send, unless another running one sends it. Open work is taken
/// only from an application that has ended. Nothing when the journal cannot be written now.
std::optional<bool> Claim(const Work& work)
{
    if (!work.sender.isEmpty() && work.sender != Client::InstanceId() && IsRunning(work.sender))
        return false;
    // Work that an application is doing is its own; what it handed over, it looks up itself as well.
    if (work.state == State::Open && IsRunning(work.instance))
        return false;
    if (work.state == State::HandedOver && work.instance != Client::InstanceId() && IsRunning(work.instance))
        return false;
    bool claimed = false;
    const bool written = TryJournal([&] {
        claimed = journal::Execute("UPDATE works SET sender = ? WHERE id = ? AND IFNULL(sender, '') = ? AND state = ?",
                                   Wait::Moment, {Client::InstanceId(), work.id, work.sender, int(work.state)}) == 1;
    });
    return written ? std::optional(claimed) : std::nullopt;
}

/// How an open work whose application ended stands in the store: at its end, on its way there with an
/// upload that this home still has to send, or cut short.
enum class End { Reached, OnItsWay, CutShort, Unknown };

End EndOf(const Work& work, const std::vector<Step>& steps)
{
    const auto find = [&](OwedKind kind) {
        return std::find_if(steps.begin(), steps.end(), [&](const Step& step) { return step.kind->kind == kind; });
    };
    const auto made = find(OwedKind::RemoveWorkUnit);
    const auto grant = find(OwedKind::GiveBackPermission);
    if ((made == steps.end() && grant == steps.end()) ||
        std::any_of(steps.begin(), steps.end(), [](const Step& step) { return step.made.isEarlier; }))
        return End::CutShort;
    QStringList keys;
    for (const Step& step : steps)
        keys << step.key;
    const ErrorRecord record;
    ErrorCode error;
    const std::optional<std::pair<bool, QString>> found = gate::Attempt(error, [&] {
        gate::PassRemote("WorkEnd");
        // A work unit that the work made ends with any version; one that was there before, with a version
        // stored after what the work sent to its building.
        const QString unit = made != steps.end() ? store::WorkUnitUnder(made->key) : grant->made.datasetId;
        const bool isReached = made != steps.end() ? store::HasStoredVersionUnder(made->key, work.userId)
                                                   : store::HasVersionStoredSince(unit, keys, work.userId);
        return std::optional(std::pair(isReached, unit));
    });
    if (!found)
        return End::Unknown;
    if (found->first)
        return End::Reached;
    // The content of a save-new's work unit is the person's edit, which this home still has to send; that of
    // a copy is the open document's, which nothing loses.
    const bool madeItsProject = std::any_of(
        steps.begin(), steps.end(), [](const Step& step) { return step.kind->kind == OwedKind::RemoveProject; });
    if (madeItsProject && !found->second.isEmpty() && CacheEntry::Of(found->second).Has(CacheEntry::Copy::Unsent))
        return End::OnItsWay;
    return End::CutShort;
}

/// How sending one work ended.
struct Sent
{
    GivenUp given;
    bool isOwedStill = false;
    bool isOutOfReach = false;
};

/// Sends the steps, the last made first, until one is kept: those made before it may rely on it. A step that
/// was dropped is somebody's now, and so are those made before it that it could hold: each of them checks so
/// for itself. What was done or dropped leaves the journal at once, so that no application of the home
/// sends it again, and a dropped one is told once, when it has left.
Sent SendSteps(const Work& work, const std::vector<Step>& steps, bool tellWhatStays)
{
    QStringList ownGrants;
    for (const Step& step : steps) {
        if (step.kind->kind == OwedKind::GiveBackPermission)
            ownGrants << step.key;
    }
    Sent sent;
    QStringList reasons;
    auto step = steps.begin();
    for (; step != steps.end(); ++step) {
        const Result result = Run(*step, work, ownGrants);
        if (result.taken.outcome == store::TakeBackOutcome::Kept) {
            sent.isOutOfReach = result.isOutOfReach;
            break;
        }
        const bool hasLeft =
            TryJournal([&] { journal::Execute("DELETE FROM steps WHERE key = ?", Wait::Moment, {step->key}); });
        if (result.taken.outcome == store::TakeBackOutcome::Dropped) {
            sent.given.dropped.push_back(step->kind->kind);
            if (hasLeft && !reasons.contains(result.taken.reason))
                reasons << result.taken.reason;
        }
    }
    for (; step != steps.end(); ++step)
        sent.given.kept.push_back(step->kind->kind);
    sent.isOwedStill = !sent.given.kept.empty();
    if (tellWhatStays && !reasons.isEmpty() && !work.name.isEmpty())
        Tell(work.name, reasons.join("；"));
    return sent;
}

/// What is left of the work stays owed, given up and free for any application of the home to send; a work
/// with nothing left leaves the journal.
void Settle(const Work& work, bool isOwedStill)
{
    TryJournal([&] {
        if (isOwedStill)
            journal::Execute("UPDATE works SET state = ?, sender = NULL WHERE id = ?", Wait::Moment,
                             {int(State::GivenUp), work.id});
        else
            journal::Execute("DELETE FROM works WHERE id = ?", Wait::Moment, {work.id});
    });
}

/// How a work that this application claimed stands after it was sent.
enum class Standing { Gone, OwedStill, OutOfReach };

void LetGo(const Work& work)
{
    TryJournal([&] { journal::Execute("UPDATE works SET sender = NULL WHERE id = ?", Wait::Moment, {work.id}); });
}

/// Open work of an application that ended is done when the store holds its end: then only the permissions
/// that the application held for it are given back. Only otherwise is it undone.
Standing SendClaimed(const Work& work)
{
    std::vector<Step> steps;
    if (!TryJournal([&] { steps = StepsOf(work.id, Wait::Moment); })) {
        LetGo(work);
        return Standing::OwedStill;
    }
    const bool isHandedOverHere = work.state == State::HandedOver && work.instance == Client::InstanceId();
    if (work.state == State::Open || work.state == State::HandedOver) {
        const End end = EndOf(work, steps);
        // What this application handed over it sees to the end itself, its permission included.
        if (isHandedOverHere) {
            if (end == End::Reached)
                Settle(work, false);
            else
                LetGo(work);
            return end == End::Reached   ? Standing::Gone
                   : end == End::Unknown ? Standing::OutOfReach
                                         : Standing::OwedStill;
        }
        switch (end) {
        case End::Reached: {
            // The work is done: of its steps only the give-backs are still owed, and nothing else may be undone.
            if (!TryJournal([&] {
                    journal::Execute("DELETE FROM steps WHERE work = ? AND kind <> ?", Wait::Moment,
                                     {work.id, QString(FindKind(OwedKind::GiveBackPermission)->name)});
                })) {
                LetGo(work);
                return Standing::OwedStill;
            }
            std::vector<Step> grants;
            std::copy_if(steps.begin(), steps.end(), std::back_inserter(grants),
                         [](const Step& step) { return step.kind->kind == OwedKind::GiveBackPermission; });
            const Sent sent = SendSteps(work, grants, false);
            Settle(work, sent.isOwedStill);
            return sent.isOutOfReach ? Standing::OutOfReach : sent.isOwedStill ? Standing::OwedStill : Standing::Gone;
        }
        case End::OnItsWay:
            LetGo(work);
            return Standing::OwedStill;
        case End::Unknown:
            LetGo(work);
            return Standing::OutOfReach;
        case End::CutShort:
            break;
        }
    }
    const Sent sent = SendSteps(work, steps, true);
    Settle(work, sent.isOwedStill);
    return sent.isOutOfReach ? Standing::OutOfReach : sent.isOwedStill ? Standing::OwedStill : Standing::Gone;
}

/// Sends owed work on the window's thread, a slice at a time, and again on a timer that backs off while
/// something stays owed.
class Sender
{
public:
    static Sender& Get()
    {
        static Sender* sender = new Sender(); // Lives as long as the application's event loop.
        return *sender;
    }

    /// A first slice at once, the rest in later turns of the event loop.
    void Soon()
    {
        if (m_isClosed)
            return;
        m_retryMs = FirstRetryMs;
        m_queue.clear();
        if (!m_isInTurn)
            Turn();
    }

    /// A pass once the timer comes round, unless one is due already.
    void Later()
    {
        if (!m_isClosed && !m_timer.isActive())
            m_timer.start(m_retryMs);
    }

    /// A closed application sends nothing more: what it owes is for the next start in the home.
    void SetClosed(bool closed)
    {
        m_isClosed = closed;
        if (closed) {
            m_timer.stop();
            m_queue.clear();
        }
    }

private:
    Sender()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Turn(); });
        QObject::connect(Network::Get(), &Network::ConnectedChanged, &m_timer, [this](bool connected) {
            if (connected)
                Soon();
        });
    }

    void Turn()
    {
        if (m_isClosed)
            return;
        m_isInTurn = true;
        const auto ended = qScopeGuard([this] { m_isInTurn = false; });
        if (m_queue.empty() && !Fill())
            return;
        QElapsedTimer slice;
        slice.start();
        while (!m_queue.empty() && slice.elapsed() < SliceMs) {
            const Work work = m_queue.front();
            m_queue.pop_front();
            const std::optional<bool> claimed = Claim(work);
            if (!claimed) {
                // Another application of the home holds the journal: the window waits for it no longer.
                m_isOwedStill = true;
                m_queue.clear();
                break;
            }
            if (!*claimed)
                continue;
            const Standing standing = SendWithin(work);
            m_isOwedStill |= standing != Standing::Gone;
            // What the store could not take now, the rest of the pass would wait for in vain.
            if (standing == Standing::OutOfReach)
                m_queue.clear();
        }
        if (!m_queue.empty()) {
            m_timer.start(0);
        } else if (std::exchange(m_isOwedStill, false)) {
            m_timer.start(m_retryMs);
            m_retryMs = std::min(m_retryMs * 2, LastRetryMs);
        }
    }

    static Standing SendWithin(const Work& work)
    {
        isSending = true;
        const auto sent = qScopeGuard([] { isSending = false; });
        return SendClaimed(work);
    }

    /// The works that this application may send now, as many as one pass takes.
    bool Fill()
    {
        const Session session = CurrentSession();
        if (session.token.isEmpty() || isSending)
            return false;
        WriteFinishedWork(Wait::Moment);
        const bool read = TryJournal([&] {
            for (const sql::Row& row : journal::All("SELECT * FROM works WHERE store = ? AND user_id = ? ORDER BY made "
                                                    "LIMIT ?",
                                                    Wait::Moment, {ThisStore(), session.userId, MaxOwedWorks})) {
                Work work = WorkOf(row);
                if (IsGivenUpHere(work.id))
                    work.state = State::GivenUp;
                if (!(openWork && openWork->id == work.id) && !IsFinishedHere(work.id))
                    m_queue.push_back(std::move(work));
            }
        });
        if (!read) {
            // The journal is busy or cannot be read now: another pass later.
            m_timer.start(m_retryMs);
            m_retryMs = std::min(m_retryMs * 2, LastRetryMs);
            return false;
        }
        return !m_queue.empty();
    }

    QTimer m_timer;
    std::deque<Work> m_queue;
    bool m_isOwedStill = false;
    bool m_isInTurn = false;
    bool m_isClosed = false;
    int m_retryMs = FirstRetryMs;
};

// ---- The records of earlier versions ----

/// One work of an earlier record, whose steps name things by the store's own names.
struct EarlierWork
{
    QString store;
    QString userId;
    QString account;
    QString name;
    std::vector<std::pair<const Kind*, store::Made>> steps; ///< In the order in which they were made.
};

/// Larger than any earlier record of real work.
constexpr qint64 MaxEarlierRecordBytes = 256 * 1024;

/// What an earlier record holds, or why it is no record; never read through a symbolic link.
std::optional<QJsonObject> ReadEarlier(const QString& path, QString& unreadable)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno != ENOENT)
            unreadable = errno == ELOOP ? QString("它是一个符号链接") : DescribeFileFailure(errno);
        return std::nullopt;
    }
    const auto closeFile = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        unreadable = "它不是一个普通文件";
        return std::nullopt;
    }
    if (status.st_size > MaxEarlierRecordBytes) {
        unreadable = "它过大";
        return std::nullopt;
    }
    QFile file;
    QJsonParseError error{};
    const QJsonDocument document =
        file.open(descriptor, QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        unreadable = "它已损坏";
        return std::nullopt;
    }
    return document.object();
}

/// An earlier step by the name by which the store knows its thing. A set that an earlier record named by
/// its version and digest, from before the store's order, has no such name, and stays.
std::optional<std::pair<const Kind*, store::Made>> EarlierStep(const QJsonObject& object)
{
    const Kind* kind = FindKind(object["kind"].toString());
    if (!kind)
        return std::nullopt;
    store::Made made{{},
                     true,
                     object["project"].toString(),
                     object["dataset"].toString(),
                     object["building"].toString(),
                     ConfigType(object["type"].toInt())};
    switch (kind->kind) {
    case OwedKind::RemoveProject:
        made.key = made.projectId;
        break;
    case OwedKind::RemoveTeam:
        made.key = object["team"].toString();
        break;
    case OwedKind::RemoveWorkUnit:
        made.key = made.datasetId;
        break;
    case OwedKind::GiveBackPermission:
    case OwedKind::Unbind:
        made.key = object["token"].toString();
        break;
    case OwedKind::TakeBackSet:
        if (const qint64 serial = qint64(object["serial"].toDouble()); serial > 0)
            made.key = QString::number(serial);
        break;
    case OwedKind::RemoveComponents:
    case OwedKind::RemoveSettings:
        break;
    }
    if (made.key.isEmpty())
        return std::nullopt;
    return std::pair(kind, made);
}

/// The record of the last version (`owed-work.json`) lists steps as they were made; the one before
/// (`given-up.json`) in the order in which they were to be done, the last made first.
std::vector<EarlierWork> EarlierWorks(const QJsonObject& root, bool isLastMadeFirst)
{
    std::vector<EarlierWork> works;
    for (const QJsonValue value : root["work"].toArray()) {
        const QJsonObject object = value.toObject();
        EarlierWork work{object["store"].toString(),
                         object["userId"].toString(),
                         object["account"].toString(),
                         object["name"].toString(),
                         {}};
        for (const QJsonValue each : object["steps"].toArray()) {
            if (auto step = EarlierStep(each.toObject()))
                work.steps.push_back(std::move(*step));
        }
        if (isLastMadeFirst)
            std::reverse(work.steps.begin(), work.steps.end());
        if (!work.userId.isEmpty() && !work.store.isEmpty() && !work.steps.empty())
            works.push_back(std::move(work));
    }
    return works;
}

/// The work of an earlier record, in one transaction of the journal, given up: nobody can finish it now.
void CarryOver(const std::vector<EarlierWork>& works)
{
    journal::Transaction transaction(Wait::Work);
    for (const EarlierWork& work : works) {
        // Named by what it holds, so that two applications that carry the same record over hold it once.
        QCryptographicHash digest(QCryptographicHash::Sha256);
        for (const QString& part : {work.store, work.userId, work.name})
            digest.addData(part.toUtf8() + '\0');
        for (const auto& [kind, made] : work.steps)
            digest.addData(QByteArray(kind->name) + ':' + made.key.toUtf8() + '\0');
        const QString id = "earlier-" + digest.result().toHex();
        journal::Execute("INSERT OR IGNORE INTO works (id, store, user_id, account, name, instance, state, made) "
                         "VALUES (?, ?, ?, ?, ?, '', ?, ?)",
                         Wait::Work,
                         {id, work.store, work.userId, work.account, work.name, int(State::GivenUp),
                          QDateTime::currentMSecsSinceEpoch()});
        int position = 0;
        for (const auto& [kind, made] : work.steps)
            InsertStep(id, ++position, made.key, kind->name, made, Wait::Work);
    }
    transaction.Commit();
}

/// What the writer of the last version's record left beside it when it was killed: its lock and the files that
/// it wrote before it renamed them over the record.
void RemoveEarlierLeftovers()
{
    QDir home(os::HomeDirectory());
    for (const QFileInfo& leftover : home.entryInfoList({"owed-work.json.new-*", "owed-work.json.lock"},
                                                        QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.isSymLink())
            QFile::remove(leftover.filePath());
    }
}

/// Each earlier record is carried over once and then removed; one that is no record is put aside.
void CarryOverEarlierRecords()
{
    RemoveEarlierLeftovers();
    const std::pair<const char*, bool> records[] = {{"/given-up.json", true}, {"/owed-work.json", false}};
    for (const auto& record : records) {
        const auto& [name, isLastMadeFirst] = record;
        const bool isReversed = isLastMadeFirst;
        const QString path = os::HomeDirectory() + name;
        QString unreadable;
        const std::optional<QJsonObject> root = ReadEarlier(path, unreadable);
        if (!unreadable.isEmpty()) {
            const QString aside = path + ".set-aside-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
            if (::rename(QFile::encodeName(path), QFile::encodeName(aside)) == 0)
                Tell({}, QString("未能读取待撤销操作的记录（%1），已将其移到%2").arg(unreadable, aside));
            else
                Tell({}, QString("未能读取待撤销操作的记录（%1），也未能将其移开：%2")
                             .arg(unreadable, DescribeFileFailure(errno)));
            continue;
        }
        if (root && TryJournal([&] { CarryOver(EarlierWorks(*root, isReversed)); }))
            QFile::remove(path);
    }
}

/// Work of a store that is no longer there can never be sent.
void PruneGoneStores()
{
    TryJournal([] {
        for (const sql::Row& row : journal::All("SELECT DISTINCT store FROM works", Wait::Moment)) {
            const QString store = row.Text("store");
            if (store == ThisStore() || QFileInfo::exists(store + "/store.db"))
                continue;
            journal::Execute("DELETE FROM works WHERE store = ?", Wait::Moment, {store});
            Tell({}, QString("协同存储%1已不存在，其待撤销的操作已从记录中移除").arg(store));
        }
    });
}

/// What is still owed goes when the sending timer comes round.
void SendLater()
{
    if (IsOnUiThread())
        Sender::Get().Later();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Sender::Get().Later(); }, Qt::QueuedConnection);
}

} // namespace

// ---- For the client's own calls ----

QString owed::Make(OwedKind kind, const Thing& thing)
{
    // What runs in an event loop that a box of the work opened, such as the panel's requests, is no part of it.
    if (!openWork || isSending || QThread::currentThread()->loopLevel() != openWork->loopLevel)
        return {};
    const QString key = NewId();
    const store::Made made{key, false, thing.projectId, thing.datasetId, thing.buildingId, thing.type};
    InsertStep(openWork->id, int(openWork->made.size()) + 1, key, FindKind(kind)->name, made, Wait::Work);
    openWork->made.push_back(kind);
    return key;
}

void owed::OweRelease(const QString& datasetId, const QString& grant, bool isClosing)
{
    const Session session = CurrentSession();
    if (session.userId.isEmpty() || grant.isEmpty())
        return;
    const Wait wait = isClosing ? Wait::Close : Wait::Work;
    const bool written = TryJournal([&] {
        journal::Transaction transaction(wait);
        const QString id = NewId();
        InsertWork(id, session, {}, State::GivenUp, wait);
        InsertStep(id, 1, grant, FindKind(OwedKind::GiveBackPermission)->name, {grant, false, {}, datasetId, {}, {}},
                   wait);
        transaction.Commit();
    });
    if (!written)
        Tell({}, QString("未能记下待交还的编辑权限，它将保留到被他人解除编辑状态为止"));
}

void owed::ForgetRelease(const QString& datasetId, const QString& grant)
{
    if (grant.isEmpty())
        return;
    TryJournal([&] {
        if (!journal::First("SELECT 1 FROM steps WHERE key = ? AND dataset = ?", Wait::Moment, {grant, datasetId}))
            return;
        journal::Transaction transaction(Wait::Moment);
        journal::Execute(R"(DELETE FROM steps WHERE key = ? AND dataset = ? AND kind = 'giveBackPermission'
                AND work IN (SELECT id FROM works WHERE state = ?))",
                         Wait::Moment, {grant, datasetId, int(State::GivenUp)});
        journal::Execute("DELETE FROM works WHERE state = ? AND id NOT IN (SELECT work FROM steps)", Wait::Moment,
                         {int(State::GivenUp)});
        transaction.Commit();
    });
}

void owed::Send()
{
    if (IsOnUiThread())
        Sender::Get().Soon();
    else if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Sender::Get().Soon(); }, Qt::QueuedConnection);
}

void owed::Start()
{
    if (IsOnUiThread())
        Sender::Get().SetClosed(false);
    CarryOverEarlierRecords();
    PruneGoneStores();
    Send();
}

void owed::Close()
{
    if (IsOnUiThread())
        Sender::Get().SetClosed(true);
    WriteFinishedWork(Wait::Close);
    const std::lock_guard lock(markMutex);
    if (!instanceMark)
        return;
    instanceMark.reset();
    bool isNamed = true;
    TryJournal([&] {
        isNamed = journal::First("SELECT 1 FROM works WHERE instance = ? AND state <> ?", Wait::Close,
                                 {Client::InstanceId(), int(State::GivenUp)})
                      .has_value();
    });
    QString reason;
    if (const auto folder = InstancesFolder(reason); folder && !isNamed)
        QFile::remove(*folder + '/' + Client::InstanceId());
}

// ---- For the add-in ----

IOwedWork* IOwedWork::Get()
{
    static IOwedWork record;
    return &record;
}

bool IOwedWork::Begin(const std::wstring& name, ErrorCode& error)
{
    if (openWork) {
        error = ErrorCode(errors::InvalidArgument, L"已有未结束的操作");
        return false;
    }
    const Session session = CurrentSession();
    QString reason;
    if (!MarkThisInstance(reason)) {
        gate::Report(ErrorCode(errors::WriteFile, QString("无法标记本应用程序：%1").arg(reason).toStdWString()), error);
        return false;
    }
    const QString id = NewId();
    try {
        journal::Transaction transaction(Wait::Work);
        const int owed = journal::First("SELECT COUNT(*) AS owed FROM works WHERE store = ? AND user_id = ?",
                                        Wait::Work, {ThisStore(), session.userId})
                             .value()
                             .Int("owed");
        if (owed >= MaxOwedWorks)
            Fail(errors::InvalidArgument,
                 QString("尚有%1项操作等待撤销，须等连接恢复、撤销完成后才能开始新的操作").arg(owed));
        InsertWork(id, session, ToQt(name), State::Open, Wait::Work);
        transaction.Commit();
    } catch (const Failure& failure) {
        TellWhatWasSetAside();
        gate::Report(failure.error, error);
        return false;
    }
    TellWhatWasSetAside();
    openWork = OpenWork{id, ToQt(name), session.userId, QThread::currentThread()->loopLevel(), {}};
    return true;
}

bool IOwedWork::IsOpen() const
{
    return openWork.has_value();
}

void IOwedWork::Finish()
{
    if (!openWork)
        return;
    const QString id = std::exchange(openWork, std::nullopt)->id;
    if (!TryJournal([&] { HandOver(id, Wait::Work); })) {
        // Until it can be written, this process alone knows that the work is handed over; the store knows that
        // it is done once the work unit holds its version.
        const std::lock_guard lock(shared.mutex);
        shared.finished.insert(id);
    }
}

GivenUp IOwedWork::GiveUp()
{
    if (!openWork)
        return {};
    const OpenWork open = std::move(*openWork);
    openWork.reset();
    Work work{open.id, open.userId, open.name, Client::InstanceId(), Client::InstanceId(), State::GivenUp};
    // Should this not be written, the work stays open by this application, which another one sends once
    // this one has ended.
    std::vector<Step> steps;
    const bool isWritten = TryJournal([&] {
        journal::Execute("UPDATE works SET state = ?, sender = ? WHERE id = ?", Wait::Work,
                         {int(State::GivenUp), Client::InstanceId(), open.id});
        steps = StepsOf(open.id, Wait::Work);
    });
    if (!isWritten) {
        // All of it stays owed: this application sends it once the journal can be read again.
        {
            const std::lock_guard lock(shared.mutex);
            shared.givenUp.insert(open.id);
        }
        SendLater();
        return {{open.made.rbegin(), open.made.rend()}, {}};
    }
    const Sent result = [&] {
        const bool wasSending = std::exchange(isSending, true);
        const auto sent = qScopeGuard([wasSending] { isSending = wasSending; });
        return SendSteps(work, steps, false);
    }();
    Settle(work, result.isOwedStill);
    // A permission of the work that is still to be given back is the journal's now: this application
    // edits nothing with it, so that a document that the work was for is again one that the store does
    // not know.
    for (const Step& step : steps) {
        if (step.kind->kind == OwedKind::GiveBackPermission && Client()->grants.value(step.made.datasetId) == step.key)
            ForgetHeldHere(step.made.datasetId);
    }
    if (result.isOwedStill)
        SendLater();
    return result.given;
}

std::vector<std::wstring> IOwedWork::GetOwed() const
{
    const QString userId = CurrentSession().userId;
    std::vector<std::wstring> names;
    TryJournal([&] {
        for (const sql::Row& row :
             journal::All("SELECT id, name FROM works WHERE store = ? AND user_id = ? AND name <> '' AND state <> ? "
                          "ORDER BY made",
                          Wait::Moment, {ThisStore(), userId, int(State::HandedOver)})) {
            if (!(openWork && openWork->id == row.Text("id")) && !IsFinishedHere(row.Text("id")))
                names.push_back(row.Wide("name"));
        }
    });
    return names;
}

void IOwedWork::SetEndHandler(std::function<void(const OwedWorkEnd&)> handler)
{
    const std::lock_guard lock(shared.mutex);
    shared.endHandler = std::move(handler);
}

} // namespace rox
