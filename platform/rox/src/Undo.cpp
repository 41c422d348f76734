#include "Client.h"
#include "Disk.h"
#include "Gate.h"
#include "Text.h"
#include "store/Content.h"
#include "store/Projects.h"
#include "store/WorkUnits.h"

#include <os/Paths.h>
#include <os/SharedFile.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProject.h>
#include <rox/IUndoManager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QScopeGuard>
#include <QThread>

#include <map>
#include <set>

namespace rox {
namespace {

using Kind = UndoStep::Kind;

/// A step as it is kept: the set by its digest, a permission with the application that held it.
struct OwedStep
{
    Kind kind = Kind::RemoveWorkUnit;
    QString projectId;
    QString datasetId;
    QString buildingId;
    ConfigType type = ConfigType::LevelSet;
    int version = 0;
    QString digest;
    QString instance;
};

/// What one piece of work that was given up still owes, for the account and store that it worked in.
struct OwedWork
{
    QString id;
    QString store;
    QString userId;
    QString account;
    QString name;
    std::vector<OwedStep> steps;
};

const std::pair<Kind, const char*> kindNames[] = {
    {Kind::GiveBackPermission, "giveBackPermission"},
    {Kind::RemoveWorkUnit, "removeWorkUnit"},
    {Kind::TakeBackSet, "takeBackSet"},
    {Kind::RemoveProject, "removeProject"},
};

struct OwedState
{
    std::mutex mutex;
    bool loaded = false;
    std::vector<OwedWork> works;
    std::set<QString> finished; ///< The ids of the works that this process has done.
} owed;

/// Set while steps are sent, whose own calls pass the gate too.
thread_local bool isSending = false;

QString OwedPath()
{
    return os::HomeDirectory() + "/given-up.json";
}

/// An application of the home holds the mark of its instance from the first permission that it keeps to
/// give back until it closes. Another one's permission is given back only once that one has closed or
/// ended: it may have taken the permission again meanwhile, which only it knows.
QString InstancesFolder()
{
    return os::HomeSubdirectory("instances");
}

std::optional<os::NamedEvent> instanceMark;

/// Called with the state locked.
void MarkThisInstance()
{
    if (!instanceMark)
        instanceMark.emplace(InstancesFolder().toStdString(), Client::InstanceId().toStdString());
}

bool IsRunning(const QString& instance)
{
    if (instance == Client::InstanceId())
        return true;
    const QString path = InstancesFolder() + '/' + instance;
    if (!os::IsPlainFileName(instance) || !QFile::exists(path))
        return false;
    const bool isRunning = os::NamedEvent(InstancesFolder().toStdString(), instance.toStdString()).AlreadyExisted();
    if (!isRunning)
        QFile::remove(path);
    return isRunning;
}

QString ThisStore()
{
    return QDir(os::StoreDirectory()).absolutePath();
}

QString DigestOf(const std::wstring& content)
{
    return disk::Digest::Of(QString::fromStdWString(content).toUtf8());
}

QJsonObject ToJson(const OwedStep& step)
{
    const auto name = std::find_if(std::begin(kindNames), std::end(kindNames),
                                   [&](const auto& entry) { return entry.first == step.kind; });
    QJsonObject object{{"kind", name->second}, {"project", step.projectId}};
    if (step.kind == Kind::TakeBackSet) {
        object["building"] = step.buildingId;
        object["type"] = int(step.type);
        object["version"] = step.version;
        object["digest"] = step.digest;
    } else if (step.kind != Kind::RemoveProject) {
        object["dataset"] = step.datasetId;
    }
    if (step.kind == Kind::GiveBackPermission)
        object["instance"] = step.instance;
    return object;
}

std::optional<OwedStep> StepFromJson(const QJsonObject& object)
{
    const auto name = std::find_if(std::begin(kindNames), std::end(kindNames),
                                   [&](const auto& entry) { return object["kind"].toString() == entry.second; });
    if (name == std::end(kindNames))
        return std::nullopt;
    return OwedStep{name->first,
                    object["project"].toString(),
                    object["dataset"].toString(),
                    object["building"].toString(),
                    ConfigType(object["type"].toInt()),
                    object["version"].toInt(),
                    object["digest"].toString(),
                    object["instance"].toString()};
}

/// What cannot be read is forgotten: nothing that this client wrote is lost by that.
std::vector<OwedWork> ReadOwed()
{
    QFile file(OwedPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<OwedWork> works;
    for (const QJsonValue work : QJsonDocument::fromJson(file.readAll())["work"].toArray()) {
        OwedWork read{work["id"].toString(),      work["store"].toString(), work["userId"].toString(),
                      work["account"].toString(), work["name"].toString(),  {}};
        for (const QJsonValue step : work["steps"].toArray()) {
            if (auto owedStep = StepFromJson(step.toObject()))
                read.steps.push_back(std::move(*owedStep));
        }
        if (!read.steps.empty())
            works.push_back(std::move(read));
    }
    return works;
}

/// Called with the state locked. Another application of the same home may have added work meanwhile,
/// which is taken in; a step that both send is done once, as the store sees. A home that cannot be
/// written keeps the steps for this run alone.
void WriteOwed()
{
    for (auto work = owed.works.begin(); work != owed.works.end();) {
        if (!work->steps.empty()) {
            ++work;
            continue;
        }
        owed.finished.insert(work->id);
        work = owed.works.erase(work);
    }
    QLockFile lock(OwedPath() + ".lock");
    constexpr int WaitMs = 5000;
    lock.tryLock(WaitMs); // Without it, at worst another's newest work waits for that application to write again.
    for (OwedWork& other : ReadOwed()) {
        const bool isKnown = owed.finished.count(other.id) != 0 ||
                             std::any_of(owed.works.begin(), owed.works.end(),
                                         [&](const OwedWork& work) { return work.id == other.id; });
        if (!isKnown)
            owed.works.push_back(std::move(other));
    }
    if (owed.works.empty()) {
        QFile::remove(OwedPath());
        return;
    }
    QJsonArray works;
    for (const OwedWork& work : owed.works) {
        QJsonArray steps;
        for (const OwedStep& step : work.steps)
            steps.append(ToJson(step));
        works.append(QJsonObject{{"id", work.id},
                                 {"store", work.store},
                                 {"userId", work.userId},
                                 {"account", work.account},
                                 {"name", work.name},
                                 {"steps", steps}});
    }
    const QByteArray text = QJsonDocument(QJsonObject{{"work", works}}).toJson();
    gate::TryQuietly([&] {
        disk::Write(OwedPath(), {text});
        // It names the application whose permission is to be given back, which needs no session.
        QFile::setPermissions(OwedPath(), QFile::ReadOwner | QFile::WriteOwner);
    });
}

void LoadOnce()
{
    if (!std::exchange(owed.loaded, true))
        owed.works = ReadOwed();
}

enum class Outcome { Done, Refused, Kept };

/// The store's refusals are for good; anything else, such as a store out of reach, may pass.
Outcome OutcomeOf(const ErrorCode& error)
{
    const HttpError* http = error.GetHttpError();
    const bool refused = http && http->GetHttpCode() >= http::BadRequest && http->GetHttpCode() < 500;
    return refused ? Outcome::Refused : Outcome::Kept;
}

void GiveBackPermission(const OwedStep& step)
{
    gate::PassRemote("GiveBackPermission");
    sql::Execute("DELETE FROM permissions WHERE dataset = ? AND instance = ?", {step.datasetId, step.instance});
    if (step.instance == Client::InstanceId()) {
        const Client client;
        client->heldDatasets.remove(step.datasetId);
        client->editableDatasets.remove(step.datasetId);
        client->owedReleases.remove(step.datasetId);
    }
}

/// Only what nobody can have relied on goes: a work unit without a version that nobody edits.
void RemoveWorkUnit(const OwedStep& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    if (!sql::First("SELECT 1 FROM datasets WHERE id = ?", {step.datasetId}))
        return;
    const sql::Row dataset = store::RequireDataset(step.datasetId, user, store::Access::Write);
    if (dataset.Text("owner") != user)
        store::RequireProject(dataset.Text("project"), user, store::Access::Own);
    if (sql::First("SELECT 1 FROM versions WHERE dataset = ?", {step.datasetId}))
        Refuse(http::Conflict, "工作单元已有保存的版本");
    if (sql::First("SELECT 1 FROM permissions WHERE dataset = ?", {step.datasetId}))
        Refuse(http::Conflict, "工作单元正在被编辑");
    sql::Execute("DELETE FROM datasets WHERE id = ?", {step.datasetId});
    transaction.Commit();
    gate::TryQuietly(store::RemoveUnusedContents);
}

/// A set that is no longer the one sent is somebody else's now, and stays. The store's own rule decides
/// on the one sent, in the same transaction as the look at it, and asks there for the session too.
void TakeBackSet(const OwedStep& step)
{
    sql::Transaction transaction;
    const auto latest = store::FindLatestItem(step.buildingId, step.type);
    if (!latest || latest->version != step.version || DigestOf(latest->content) != step.digest)
        return;
    ICollaborationProject project(step.projectId.toStdWString(), {}, false);
    ItemError unread;
    if (!project.DeleteProjectItemConfig(unread, step.buildingId.toStdWString(), step.type))
        throw Failure{gate::RecordedError()};
    transaction.Commit();
}

/// A project goes only as the work left it: the user's own, and with no work unit that anybody could
/// have stored something in.
void RemoveProject(const OwedStep& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    if (sql::First("SELECT 1 FROM datasets WHERE project = ?", {step.projectId}))
        Refuse(http::Conflict, "项目中已有工作单元");
    store::RemoveProject(step.projectId, user);
    transaction.Commit();
    gate::TryQuietly(store::RemoveUnusedContents);
}

Outcome Send(const OwedStep& step, const OwedWork& work)
{
    if (step.kind != Kind::GiveBackPermission && CurrentSession().userId != work.userId)
        return Outcome::Kept;
    if (step.kind == Kind::GiveBackPermission && step.instance != Client::InstanceId() && IsRunning(step.instance))
        return Outcome::Kept;
    const ErrorRecord record;
    ErrorCode error;
    const bool done = gate::Attempt(error, [&] {
        switch (step.kind) {
        case Kind::GiveBackPermission:
            GiveBackPermission(step);
            break;
        case Kind::RemoveWorkUnit:
            RemoveWorkUnit(step, gate::PassAsUser("RemoveWorkUnit"));
            break;
        case Kind::TakeBackSet:
            gate::PassAsUser("TakeBackSet");
            TakeBackSet(step);
            break;
        case Kind::RemoveProject:
            RemoveProject(step, gate::PassAsUser("RemoveProject"));
            break;
        }
        return true;
    });
    return done ? Outcome::Done : OutcomeOf(error);
}

/// Sends the steps in their order and leaves those that are kept: the first one that fails for a
/// reason that may pass, and all after it, which may rely on it.
void SendSteps(OwedWork& work)
{
    const auto kept = std::find_if(work.steps.begin(), work.steps.end(),
                                   [&](const OwedStep& step) { return Send(step, work) == Outcome::Kept; });
    work.steps.erase(work.steps.begin(), kept);
}

bool IsOnUiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

OwedStep ToOwed(const UndoStep& step)
{
    return {step.kind,
            ToQt(step.projectId),
            ToQt(step.datasetId),
            ToQt(step.buildingId),
            step.type,
            step.version,
            step.kind == Kind::TakeBackSet ? DigestOf(step.content) : QString(),
            step.kind == Kind::GiveBackPermission ? Client::InstanceId() : QString()};
}

} // namespace

void SendOwedUndos()
{
    // Like permissions, what is undone is asked for on the UI thread, and in order.
    if (isSending || !IsOnUiThread())
        return;
    std::vector<OwedWork> works;
    {
        const std::lock_guard lock(owed.mutex);
        LoadOnce();
        if (owed.works.empty())
            return;
        const QString store = ThisStore();
        std::copy_if(owed.works.begin(), owed.works.end(), std::back_inserter(works),
                     [&](const OwedWork& work) { return work.store == store; });
    }
    if (works.empty())
        return;

    isSending = true;
    const auto sent = qScopeGuard([] { isSending = false; });
    std::map<QString, std::size_t> doneSteps;
    for (OwedWork& work : works) {
        const std::size_t before = work.steps.size();
        SendSteps(work);
        doneSteps[work.id] = before - work.steps.size();
    }

    // Meanwhile nothing but this thread took steps away.
    const std::lock_guard lock(owed.mutex);
    for (OwedWork& work : owed.works) {
        const std::size_t count = std::min(doneSteps[work.id], work.steps.size());
        work.steps.erase(work.steps.begin(), work.steps.begin() + std::ptrdiff_t(count));
    }
    WriteOwed();
}

void UnmarkThisInstance()
{
    const std::lock_guard lock(owed.mutex);
    if (!instanceMark)
        return;
    instanceMark.reset();
    const bool isNamed = std::any_of(owed.works.begin(), owed.works.end(), [](const OwedWork& work) {
        return std::any_of(work.steps.begin(), work.steps.end(),
                           [](const OwedStep& step) { return step.instance == Client::InstanceId(); });
    });
    if (!isNamed)
        QFile::remove(InstancesFolder() + '/' + Client::InstanceId());
}

void ReloadOwedUndos()
{
    const std::lock_guard lock(owed.mutex);
    owed.works = ReadOwed();
    owed.loaded = true;
}

void ForgetOwedGiveBack(const QString& datasetId)
{
    const std::lock_guard lock(owed.mutex);
    if (!owed.loaded)
        return;
    bool changed = false;
    for (OwedWork& work : owed.works) {
        const auto end = std::remove_if(work.steps.begin(), work.steps.end(), [&](const OwedStep& step) {
            return step.kind == Kind::GiveBackPermission && step.datasetId == datasetId &&
                   step.instance == Client::InstanceId();
        });
        changed |= end != work.steps.end();
        work.steps.erase(end, work.steps.end());
    }
    if (changed)
        WriteOwed();
}

IUndoManager* IUndoManager::Get()
{
    static IUndoManager manager;
    return &manager;
}

std::vector<UndoStep::Kind> IUndoManager::Undo(const std::wstring& name, const std::vector<UndoStep>& steps)
{
    const Session session = CurrentSession();
    OwedWork work{NewId(), ThisStore(), session.userId, session.account, ToQt(name), {}};
    std::transform(steps.begin(), steps.end(), std::back_inserter(work.steps), ToOwed);
    {
        const bool wasSending = std::exchange(isSending, true);
        const auto sent = qScopeGuard([wasSending] { isSending = wasSending; });
        SendSteps(work);
    }
    std::vector<Kind> kept;
    std::transform(work.steps.begin(), work.steps.end(), std::back_inserter(kept),
                   [](const OwedStep& step) { return step.kind; });
    if (kept.empty())
        return kept;

    const std::lock_guard lock(owed.mutex);
    if (std::find(kept.begin(), kept.end(), Kind::GiveBackPermission) != kept.end())
        MarkThisInstance();
    LoadOnce();
    owed.works.push_back(std::move(work));
    WriteOwed();
    return kept;
}

std::vector<std::wstring> IUndoManager::GetOwed() const
{
    const QString userId = CurrentSession().userId;
    const std::lock_guard lock(owed.mutex);
    LoadOnce();
    std::vector<std::wstring> names;
    for (const OwedWork& work : owed.works) {
        if (work.store == ThisStore() && work.userId == userId)
            names.push_back(work.name.toStdWString());
    }
    return names;
}

} // namespace rox
