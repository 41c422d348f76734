#include "OwedWork.h"

#include "Client.h"
#include "Disk.h"
#include "Gate.h"
#include "Text.h"
#include "store/Content.h"
#include "store/Projects.h"
#include "store/WorkUnits.h"

#include <os/DiskSpace.h>
#include <os/Paths.h>
#include <os/SharedFile.h>
#include <rox/FileFailure.h>
#include <rox/IApplication.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QScopeGuard>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace rox {
namespace {

using owed::Step;

/// One piece of work, for the account and the store that it worked in.
struct Work
{
    QString id;
    QString store;
    QString userId;
    QString account;
    QString name;     ///< Empty for permissions that were given up out of reach.
    QString instance; ///< The application that did the work.
    bool inProgress = false;
    std::vector<Step> steps; ///< In the order in which they were made.
};

struct Record
{
    std::vector<Work> works;
};

/// Larger than any record of real work: the rest is put aside unread, so that it never holds the window.
constexpr qint64 MaxRecordBytes = 256 * 1024;

/// How long the window's thread waits for another application of the home that writes the record.
constexpr int MomentMs = 200;
/// How long work that must be recorded to go on waits for it.
constexpr int RecordWaitMs = 2000;

const std::pair<OwedKind, const char*> kindNames[] = {
    {OwedKind::RemoveProject, "removeProject"},
    {OwedKind::RemoveTeam, "removeTeam"},
    {OwedKind::RemoveWorkUnit, "removeWorkUnit"},
    {OwedKind::GiveBackPermission, "giveBackPermission"},
    {OwedKind::Unbind, "unbind"},
    {OwedKind::TakeBackSet, "takeBackSet"},
};

/// The operation by which a step passes the client's gate.
const char* OperationOf(OwedKind kind)
{
    switch (kind) {
    case OwedKind::RemoveProject:
        return "RemoveProject";
    case OwedKind::RemoveTeam:
        return "RemoveTeam";
    case OwedKind::RemoveWorkUnit:
        return "RemoveWorkUnit";
    case OwedKind::GiveBackPermission:
        return "GiveBackPermission";
    case OwedKind::Unbind:
        return "Unbind";
    case OwedKind::TakeBackSet:
        break;
    }
    return "TakeBackSet";
}

QString RecordPath()
{
    return os::HomeDirectory() + "/owed-work.json";
}

/// Where an earlier version of the client kept the work that was given up.
QString EarlierRecordPath()
{
    return os::HomeDirectory() + "/given-up.json";
}

QString ThisStore()
{
    return QDir(os::StoreDirectory()).absolutePath();
}

bool IsOnUiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// ---- The record as text ----

QJsonObject ToJson(const Step& step)
{
    const auto name = std::find_if(std::begin(kindNames), std::end(kindNames),
                                   [&](const auto& entry) { return entry.first == step.kind; });
    QJsonObject object{{"id", step.id}, {"kind", name->second}, {"project", step.projectId}};
    const std::pair<const char*, const QString*> texts[] = {
        {"dataset", &step.datasetId}, {"building", &step.buildingId}, {"team", &step.teamId},
        {"token", &step.token},       {"digest", &step.digest},       {"instance", &step.instance},
    };
    for (const auto& [key, text] : texts) {
        if (!text->isEmpty())
            object[key] = *text;
    }
    if (step.kind == OwedKind::TakeBackSet) {
        object["type"] = int(step.type);
        object["serial"] = step.serial;
        if (step.version != 0)
            object["version"] = step.version;
    }
    return object;
}

std::optional<Step> StepFromJson(const QJsonObject& object)
{
    const auto name = std::find_if(std::begin(kindNames), std::end(kindNames),
                                   [&](const auto& entry) { return object["kind"].toString() == entry.second; });
    if (name == std::end(kindNames))
        return std::nullopt;
    Step step;
    step.kind = name->first;
    step.id = object["id"].toString();
    step.projectId = object["project"].toString();
    step.datasetId = object["dataset"].toString();
    step.buildingId = object["building"].toString();
    step.teamId = object["team"].toString();
    step.token = object["token"].toString();
    step.serial = qint64(object["serial"].toDouble());
    step.type = ConfigType(object["type"].toInt());
    step.version = object["version"].toInt();
    step.digest = object["digest"].toString();
    step.instance = object["instance"].toString();
    if (step.id.isEmpty())
        step.id = NewId();
    return step;
}

QByteArray ToText(const Record& record)
{
    QJsonArray works;
    for (const Work& work : record.works) {
        QJsonArray steps;
        for (const Step& step : work.steps)
            steps.append(ToJson(step));
        works.append(QJsonObject{{"id", work.id},
                                 {"store", work.store},
                                 {"userId", work.userId},
                                 {"account", work.account},
                                 {"name", work.name},
                                 {"instance", work.instance},
                                 {"inProgress", work.inProgress},
                                 {"steps", steps}});
    }
    return QJsonDocument(QJsonObject{{"format", 1}, {"work", works}}).toJson();
}

Record FromJson(const QJsonObject& root)
{
    Record record;
    for (const QJsonValue value : root["work"].toArray()) {
        const QJsonObject object = value.toObject();
        Work work{object["id"].toString(),       object["store"].toString(),
                  object["userId"].toString(),   object["account"].toString(),
                  object["name"].toString(),     object["instance"].toString(),
                  object["inProgress"].toBool(), {}};
        for (const QJsonValue step : object["steps"].toArray()) {
            if (auto read = StepFromJson(step.toObject()))
                work.steps.push_back(std::move(*read));
        }
        if (work.id.isEmpty())
            work.id = NewId();
        if (!work.userId.isEmpty() && (work.inProgress || !work.steps.empty()))
            record.works.push_back(std::move(work));
    }
    return record;
}

// ---- The record on disk ----

/// What is on disk: nothing, a record, or a file that is no record to read.
struct OnDisk
{
    Record record;
    QString unreadable; ///< Why the file is no record; empty when it is one or there is none.
};

/// Never through a symbolic link, and never more than a record can be.
OnDisk ReadFile(const QString& path, const std::function<Record(const QJsonObject&)>& parse)
{
    const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return {};
        return {{}, errno == ELOOP ? QString("它是一个符号链接") : DescribeFileFailure(errno)};
    }
    const auto closeFile = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return {{}, "它不是一个普通文件"};
    if (status.st_size > MaxRecordBytes)
        return {{}, "它过大"};
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly))
        return {{}, DescribeFileFailure(file)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {{}, "它已损坏"};
    return {parse(document.object()), {}};
}

ErrorCode WriteFailure(const QString& path, int number)
{
    if (number == ENOSPC || number == EDQUOT)
        return ErrorCode::DiskFull();
    return {errors::WriteFile, QString("无法写入文件%1：%2").arg(path, DescribeFileFailure(number)).toStdWString()};
}

/// Replaces the record in one step: a new file, its owner's alone from its first byte, synced and renamed
/// over the old name, which is never followed as a link. An empty record leaves no file.
void WriteFile(const Record& record)
{
    const QString path = RecordPath();
    if (record.works.empty()) {
        if (::unlink(QFile::encodeName(path)) != 0 && errno != ENOENT)
            throw Failure{WriteFailure(path, errno)};
        return;
    }
    const QByteArray text = ToText(record);
    if (const auto free = os::GetFreeDiskSpace(os::HomeDirectory()); free && *free <= text.size())
        throw Failure{ErrorCode::DiskFull()};
    const QString temporary = path + ".new-" + NewId();
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const int descriptor =
        ::open(temporaryName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        throw Failure{WriteFailure(path, errno)};
    bool written = true;
    int failure = 0;
    for (qint64 done = 0; written && done < text.size();) {
        const ssize_t count = ::write(descriptor, text.constData() + done, std::size_t(text.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        failure = count < 0 ? errno : EIO;
        done += written ? count : 0;
    }
    if (written && ::fsync(descriptor) != 0) {
        written = false;
        failure = errno;
    }
    ::close(descriptor);
    if (written && ::rename(temporaryName, QFile::encodeName(path)) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        ::unlink(temporaryName);
        throw Failure{WriteFailure(path, failure)};
    }
    const int folder = ::open(QFile::encodeName(os::HomeDirectory()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// ---- What this process keeps ----

struct State
{
    std::mutex mutex;
    std::function<void(const OwedWorkEnd&)> endHandler;
    /// The record as last read, and the file that it was read from.
    std::optional<Record> cached;
    struct stat cachedFile = {};
    std::set<QString> finished; ///< Work that succeeded, whose removal from the record could not be written.
} state;

/// Set while steps are sent, whose own calls pass the gate too.
thread_local bool isSending = false;

/// The work that is open on this thread.
thread_local std::optional<Work> openWork;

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
                const std::lock_guard lock(state.mutex);
                handler = state.endHandler;
            }
            if (handler)
                handler(end);
        },
        Qt::QueuedConnection);
}

/// A file that is no record goes aside with the time in its name, where the person can look at it.
void PutAside(const QString& path, const QString& why)
{
    const QString aside = path + ".set-aside-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    if (::rename(QFile::encodeName(path), QFile::encodeName(aside)) != 0) {
        Tell({}, QString("未能读取待撤销操作的记录（%1），也未能将其移开：%2").arg(why, DescribeFileFailure(errno)));
        return;
    }
    Tell({}, QString("未能读取待撤销操作的记录（%1），已将其移到%2").arg(why, aside));
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino && one.st_size == other.st_size &&
           one.st_mtim.tv_sec == other.st_mtim.tv_sec && one.st_mtim.tv_nsec == other.st_mtim.tv_nsec &&
           one.st_ctim.tv_sec == other.st_ctim.tv_sec && one.st_ctim.tv_nsec == other.st_ctim.tv_nsec;
}

/// The record as it is on disk, read again only when the file changed. A file that is no record is put
/// aside under the lock of the record, or left for the next call when that cannot be had at once.
Record CurrentRecord();

/// Why the home refused the lock's file, which the lock tells only as a refusal: a disk that is read-only
/// refuses every writer.
int LockRefusal()
{
    return ::access(QFile::encodeName(os::HomeDirectory()), W_OK) != 0 && errno == EROFS ? EROFS : EACCES;
}

/// Reads the record under its lock, puts aside what is no record, and writes what `change` makes of it
/// when that answers true. Throws when the lock or the write fails.
void Change(const std::function<bool(Record&)>& change, int waitMs)
{
    QDir().mkpath(os::HomeDirectory());
    QLockFile lock(RecordPath() + ".lock");
    if (!lock.tryLock(waitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            Fail(errors::WriteFile, QString("无法写入文件%1：另一个应用程序正在写入").arg(RecordPath()));
        throw Failure{WriteFailure(RecordPath(), lock.error() == QLockFile::PermissionError ? LockRefusal() : EIO)};
    }
    OnDisk read = ReadFile(RecordPath(), FromJson);
    if (!read.unreadable.isEmpty())
        PutAside(RecordPath(), read.unreadable);
    if (!change(read.record))
        return;
    WriteFile(read.record);
    const std::lock_guard guard(state.mutex);
    state.cached.reset();
}

/// The same, for work that may wait for the next call.
bool TryChange(const std::function<bool(Record&)>& change, int waitMs = MomentMs)
{
    try {
        Change(change, waitMs);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

Record CurrentRecord()
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(RecordPath()), &status) != 0)
        return {};
    {
        const std::lock_guard lock(state.mutex);
        if (state.cached && SameFile(status, state.cachedFile))
            return *state.cached;
    }
    OnDisk read = ReadFile(RecordPath(), FromJson);
    if (!read.unreadable.isEmpty()) {
        TryChange([](Record&) { return false; });
        return {};
    }
    const std::lock_guard lock(state.mutex);
    state.cached = read.record;
    state.cachedFile = status;
    return read.record;
}

Work* FindWork(Record& record, const QString& id)
{
    const auto found =
        std::find_if(record.works.begin(), record.works.end(), [&](const Work& work) { return work.id == id; });
    return found == record.works.end() ? nullptr : &*found;
}

// ---- Applications of the home ----

/// An application of the home holds the mark of its instance from its first owed work until it closes.
/// The work of another one is sent only once that one has ended: until then it may still do it, or have
/// taken a permission again, which only it knows.
QString InstancesFolder()
{
    const QString folder = os::HomeSubdirectory("instances");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

std::mutex markMutex;
std::optional<os::NamedEvent> instanceMark;

void MarkThisInstance()
{
    const std::lock_guard lock(markMutex);
    if (!instanceMark)
        instanceMark.emplace(InstancesFolder().toStdString(), Client::InstanceId().toStdString());
}

bool IsRunning(const QString& instance)
{
    if (instance == Client::InstanceId())
        return true;
    if (instance.isEmpty() || !os::IsPlainFileName(instance))
        return false;
    const QString path = InstancesFolder() + '/' + instance;
    if (!QFile::exists(path))
        return false;
    const bool isRunning = os::NamedEvent(InstancesFolder().toStdString(), instance.toStdString()).AlreadyExisted();
    if (!isRunning)
        QFile::remove(path);
    return isRunning;
}

// ---- The steps in the store ----

enum class Outcome { Done, Dropped, Kept };

struct Result
{
    Outcome outcome = Outcome::Done;
    QString reason; ///< Of a step that was dropped.
};

Result Dropped(const QString& reason)
{
    return {Outcome::Dropped, reason};
}

/// The grants of the permissions that the work took, which do not keep its own sets in their building.
using Grants = std::set<QString>;

/// This application no longer holds the permission, or no longer edits with it.
void ForgetHeldHere(const QString& datasetId)
{
    const Client client;
    client->heldDatasets.remove(datasetId);
    client->editableDatasets.remove(datasetId);
    client->grants.remove(datasetId);
}

Result GiveBackPermission(const Step& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    // A step of an earlier version names the application that held the permission, not its grant.
    if (step.token.isEmpty())
        sql::Execute("DELETE FROM permissions WHERE dataset = ? AND user = ? AND instance = ?",
                     {step.datasetId, user, step.instance});
    else
        sql::Execute("DELETE FROM permissions WHERE dataset = ? AND user = ? AND grant_token = ?",
                     {step.datasetId, user, step.token});
    transaction.Commit();
    if (!sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND instance = ?",
                    {step.datasetId, Client::InstanceId()}))
        ForgetHeldHere(step.datasetId);
    return {};
}

/// Only what nobody can have relied on goes: a work unit without a version that nobody edits.
Result RemoveWorkUnit(const Step& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    const auto dataset = sql::First("SELECT owner, project FROM datasets WHERE id = ?", {step.datasetId});
    if (!dataset)
        return {};
    store::RequireDataset(step.datasetId, user, store::Access::Write);
    if (dataset->Text("owner") != user)
        return Dropped("工作单元已属于他人");
    if (sql::First("SELECT 1 FROM versions WHERE dataset = ?", {step.datasetId}))
        return Dropped("工作单元中已有保存的版本");
    if (sql::First("SELECT 1 FROM permissions WHERE dataset = ?", {step.datasetId}))
        return {Outcome::Kept, {}};
    sql::Execute("DELETE FROM datasets WHERE id = ?", {step.datasetId});
    transaction.Commit();
    gate::TryQuietly(store::RemoveUnusedContents);
    return {};
}

/// A tie of a work unit that holds a version is somebody's now.
Result Unbind(const Step& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    if (!sql::First("SELECT 1 FROM dataset_buildings WHERE token = ?", {step.token}))
        return {};
    store::RequireDataset(step.datasetId, user, store::Access::Write);
    if (sql::First("SELECT 1 FROM versions WHERE dataset = ?", {step.datasetId}))
        return Dropped("工作单元中已有保存的版本");
    sql::Execute("DELETE FROM dataset_buildings WHERE token = ?", {step.token});
    transaction.Commit();
    return {};
}

/// The set named by its place in the store's order; one of an earlier version's record by the version and
/// the digest with which it was sent, among the sets that were stored before this version named them so.
std::optional<sql::Row> FindSet(const Step& step)
{
    if (step.serial != 0)
        return sql::First("SELECT * FROM items WHERE serial = ?", {step.serial});
    const auto row =
        sql::First("SELECT * FROM items WHERE building = ? AND type = ? AND version = ? AND serial IS NULL",
                   {step.buildingId, step.type, step.version});
    if (!row || disk::Digest::Of(row->Text("text").toUtf8()) != step.digest)
        return std::nullopt;
    return row;
}

/// A set that is no longer the latest, or that a work unit of the building may have taken up into a stored
/// version, is somebody else's now, and stays. One that a colleague has open may still go once they close.
Result TakeBackSet(const Step& step, const QString& user, const Grants& grants)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    const auto set = FindSet(step);
    if (!set)
        return {};
    const QString building = set->Text("building");
    const auto project = sql::First("SELECT project FROM buildings WHERE id = ?", {building});
    if (!project)
        return {};
    store::RequireProject(project->Text("project"), user, store::Access::Write);
    if (set->Text("author") != user)
        return Dropped("标高或轴网已属于他人");
    if (sql::First("SELECT 1 FROM items WHERE building = ? AND type = ? AND version > ?",
                   {building, set->Int("type"), set->Int("version")}))
        return Dropped("之后已有他人上传了新的标高或轴网");
    if (store::IsSetTakenUp(*set))
        return Dropped("子项中的工作单元已保存了用到它们的版本");
    for (const sql::Row& held : sql::All(R"(SELECT p.grant_token FROM permissions p
            JOIN dataset_buildings b ON b.dataset = p.dataset WHERE b.building = ?)",
                                         {building})) {
        if (grants.count(held.Text("grant_token")) == 0)
            return {Outcome::Kept, {}};
    }
    sql::Execute("DELETE FROM items WHERE building = ? AND type = ? AND version = ?",
                 {building, set->Int("type"), set->Int("version")});
    transaction.Commit();
    return {};
}

Result RemoveTeam(const Step& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    const auto team = sql::First("SELECT project FROM teams WHERE id = ?", {step.teamId});
    if (!team)
        return {};
    store::RequireProject(team->Text("project"), user, store::Access::Write);
    if (sql::First("SELECT 1 FROM datasets WHERE team = ?", {step.teamId}))
        return Dropped("分组中已有工作单元");
    sql::Execute("DELETE FROM teams WHERE id = ?", {step.teamId});
    transaction.Commit();
    return {};
}

/// A project goes only while it holds nothing but what the work made: the user's own, with no other
/// member, no work unit, folder or file, and no level or grid set.
Result RemoveProject(const Step& step, const QString& user)
{
    sql::Transaction transaction;
    gate::RequireSessionOf(user);
    const auto project = sql::First("SELECT owner FROM projects WHERE id = ?", {step.projectId});
    if (!project)
        return {};
    if (project->Text("owner") != user)
        return Dropped("项目已属于他人");
    store::RequireProject(step.projectId, user, store::Access::Own);
    if (sql::First("SELECT 1 FROM members WHERE project = ? AND user <> ?", {step.projectId, user}))
        return Dropped("项目中已有其他成员");
    static_assert(int(ConfigType::LevelSet) == 3 && int(ConfigType::GridSet) == 4);
    const std::pair<const char*, const char*> holdings[] = {
        {"SELECT 1 FROM datasets WHERE project = ?", "项目中已有工作单元"},
        {"SELECT 1 FROM folders WHERE project = ?", "项目中已有文件夹"},
        {"SELECT 1 FROM items i JOIN buildings b ON b.id = i.building WHERE b.project = ? AND i.type IN (3, 4)",
         "项目中已有标高或轴网"},
    };
    for (const auto& [statement, reason] : holdings) {
        if (sql::First(statement, {step.projectId}))
            return Dropped(reason);
    }
    store::RemoveProject(step.projectId, user);
    transaction.Commit();
    gate::TryQuietly(store::RemoveUnusedContents);
    return {};
}

/// Whatever keeps a step from the store now may pass: the store out of reach or busy, a session that
/// ended, a right that the user lost. Only a request that the store cannot take is dropped.
Result OutcomeOf(const ErrorCode& error)
{
    const HttpError* http = error.GetHttpError();
    if (http && http->GetHttpCode() == http::BadRequest)
        return Dropped(QString::fromStdWString(error.GetErrorMessage()));
    return {Outcome::Kept, {}};
}

Result Run(const Step& step, const Work& work, const Grants& grants)
{
    if (CurrentSession().userId != work.userId)
        return {Outcome::Kept, {}};
    if (!step.instance.isEmpty() && step.instance != Client::InstanceId() && IsRunning(step.instance))
        return {Outcome::Kept, {}};
    const ErrorRecord record;
    ErrorCode error;
    const std::optional<Result> result = gate::Attempt(error, [&]() -> std::optional<Result> {
        const QString user = gate::PassAsUser(OperationOf(step.kind));
        if (user != work.userId)
            return Result{Outcome::Kept, {}};
        switch (step.kind) {
        case OwedKind::GiveBackPermission:
            return GiveBackPermission(step, user);
        case OwedKind::RemoveWorkUnit:
            return RemoveWorkUnit(step, user);
        case OwedKind::Unbind:
            return Unbind(step, user);
        case OwedKind::TakeBackSet:
            return TakeBackSet(step, user, grants);
        case OwedKind::RemoveTeam:
            return RemoveTeam(step, user);
        case OwedKind::RemoveProject:
            return RemoveProject(step, user);
        }
        return Result{};
    });
    return result ? *result : OutcomeOf(error);
}

/// Sends the work's steps, the last made first, until one is kept: those made before it may rely on it.
/// What was done or dropped leaves the record, which is read again for that under its lock, so that no
/// application of the home writes back what another took out.
GivenUp SendWork(const Work& work, bool tellWhatStays)
{
    Grants grants;
    for (const Step& step : work.steps) {
        if (step.kind == OwedKind::GiveBackPermission)
            grants.insert(step.token);
    }
    GivenUp given;
    std::set<QString> ended;
    QStringList reasons;
    auto step = work.steps.rbegin();
    for (; step != work.steps.rend(); ++step) {
        const Result result = Run(*step, work, grants);
        if (result.outcome == Outcome::Kept)
            break;
        ended.insert(step->id);
        if (result.outcome == Outcome::Dropped) {
            given.dropped.push_back(step->kind);
            if (!reasons.contains(result.reason))
                reasons << result.reason;
        }
    }
    for (; step != work.steps.rend(); ++step)
        given.kept.push_back(step->kind);

    // Work that is sent is given up: work in progress by an application that has ended, too, which nobody
    // can finish any more, and which leaves the record with its last step.
    if (!ended.empty() || given.kept.empty() || work.inProgress) {
        TryChange([&](Record& record) {
            Work* stored = FindWork(record, work.id);
            if (!stored)
                return false;
            const auto end = std::remove_if(stored->steps.begin(), stored->steps.end(),
                                            [&](const Step& each) { return ended.count(each.id) != 0; });
            stored->steps.erase(end, stored->steps.end());
            stored->inProgress = false;
            if (stored->steps.empty() && !stored->inProgress)
                record.works.erase(record.works.begin() + (stored - record.works.data()));
            return true;
        });
    }
    if (tellWhatStays && !reasons.isEmpty() && !work.name.isEmpty())
        Tell(work.name, reasons.join("；"));
    return given;
}

/// Whether the work is this account's in this store, and no running application's but this one's.
bool IsSendable(const Work& work, const Session& session)
{
    if (work.store != ThisStore() || work.userId != session.userId)
        return false;
    if (openWork && openWork->id == work.id)
        return false;
    {
        const std::lock_guard lock(state.mutex);
        if (state.finished.count(work.id) != 0)
            return false;
    }
    return work.instance == Client::InstanceId() || !IsRunning(work.instance);
}

// ---- A record of an earlier version ----

Record FromEarlierJson(const QJsonObject& root)
{
    const std::pair<const char*, OwedKind> kinds[] = {
        {"giveBackPermission", OwedKind::GiveBackPermission},
        {"removeWorkUnit", OwedKind::RemoveWorkUnit},
        {"takeBackSet", OwedKind::TakeBackSet},
        {"removeProject", OwedKind::RemoveProject},
    };
    Record record;
    for (const QJsonValue value : root["work"].toArray()) {
        Work work{NewId(),
                  value["store"].toString(),
                  value["userId"].toString(),
                  value["account"].toString(),
                  value["name"].toString(),
                  {},
                  false,
                  {}};
        // Its steps were to be done in their order, which here is the last made first.
        const QJsonArray steps = value["steps"].toArray();
        for (auto each = steps.end(); each != steps.begin();) {
            const QJsonObject object = (*--each).toObject();
            const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                           [&](const auto& entry) { return object["kind"].toString() == entry.first; });
            if (kind == std::end(kinds))
                continue;
            Step step;
            step.kind = kind->second;
            step.id = NewId();
            step.projectId = object["project"].toString();
            step.datasetId = object["dataset"].toString();
            step.buildingId = object["building"].toString();
            step.type = ConfigType(object["type"].toInt());
            step.version = object["version"].toInt();
            step.digest = object["digest"].toString();
            step.instance = object["instance"].toString();
            work.steps.push_back(std::move(step));
        }
        if (!work.userId.isEmpty() && !work.steps.empty())
            record.works.push_back(std::move(work));
    }
    return record;
}

/// Carries the work of an earlier version's record over, once, and removes that record.
void CarryOverEarlierRecord()
{
    const QString path = EarlierRecordPath();
    struct stat status = {};
    if (::lstat(QFile::encodeName(path), &status) != 0)
        return;
    const OnDisk earlier = ReadFile(path, FromEarlierJson);
    if (!earlier.unreadable.isEmpty()) {
        PutAside(path, earlier.unreadable);
        return;
    }
    const bool carried = TryChange(
        [&](Record& record) {
            record.works.insert(record.works.end(), earlier.record.works.begin(), earlier.record.works.end());
            return !earlier.record.works.empty();
        },
        RecordWaitMs);
    if (carried)
        QFile::remove(path);
}

} // namespace

// ---- For the client's own calls ----

void owed::Note(Step step)
{
    if (!openWork)
        return;
    step.id = NewId();
    const Work& open = *openWork;
    Change(
        [&](Record& record) {
            Work* stored = FindWork(record, open.id);
            if (!stored) {
                record.works.push_back(open);
                stored = &record.works.back();
            }
            stored->steps.push_back(step);
            return true;
        },
        RecordWaitMs);
    openWork->steps.push_back(std::move(step));
}

void owed::OweRelease(const QString& datasetId, const QString& grant)
{
    const Session session = CurrentSession();
    if (session.userId.isEmpty() || grant.isEmpty())
        return;
    MarkThisInstance();
    Step step;
    step.kind = OwedKind::GiveBackPermission;
    step.id = NewId();
    step.datasetId = datasetId;
    step.token = grant;
    const Work work{NewId(), ThisStore(), session.userId, session.account, {}, Client::InstanceId(), false, {step}};
    TryChange(
        [&](Record& record) {
            record.works.push_back(work);
            return true;
        },
        IsOnUiThread() ? MomentMs : RecordWaitMs);
}

void owed::ForgetRelease(const QString& datasetId, const QString& grant)
{
    const auto isForgotten = [&](const Work& work, const Step& step) {
        if (step.kind != OwedKind::GiveBackPermission || step.datasetId != datasetId)
            return false;
        return step.token.isEmpty() ? step.instance == Client::InstanceId() && work.instance.isEmpty()
                                    : step.token == grant;
    };
    const auto isOpen = [](const Work& work) { return openWork && openWork->id == work.id; };
    const auto forget = [&](Work& work) {
        if (isOpen(work))
            return false;
        const auto end = std::remove_if(work.steps.begin(), work.steps.end(),
                                        [&](const Step& step) { return isForgotten(work, step); });
        const bool changed = end != work.steps.end();
        work.steps.erase(end, work.steps.end());
        return changed;
    };
    const Record current = CurrentRecord();
    const bool isNamed = std::any_of(current.works.begin(), current.works.end(), [&](const Work& work) {
        return !isOpen(work) && std::any_of(work.steps.begin(), work.steps.end(),
                                            [&](const Step& step) { return isForgotten(work, step); });
    });
    if (!isNamed)
        return;
    TryChange([&](Record& record) {
        bool changed = false;
        for (Work& work : record.works)
            changed |= forget(work);
        const auto end = std::remove_if(record.works.begin(), record.works.end(),
                                        [](const Work& work) { return work.steps.empty() && !work.inProgress; });
        record.works.erase(end, record.works.end());
        return changed;
    });
}

void owed::Send()
{
    // Like permissions, what is owed is sent on the UI thread, and in order.
    if (isSending || !IsOnUiThread())
        return;
    const Session session = CurrentSession();
    if (session.token.isEmpty())
        return;
    const Record record = CurrentRecord();
    std::vector<Work> works;
    std::copy_if(record.works.begin(), record.works.end(), std::back_inserter(works),
                 [&](const Work& work) { return IsSendable(work, session); });
    if (works.empty())
        return;

    isSending = true;
    const auto sent = qScopeGuard([] { isSending = false; });
    for (const Work& work : works)
        SendWork(work, true);
}

void owed::Start()
{
    CarryOverEarlierRecord();
    Send();
}

void owed::Close()
{
    std::set<QString> finished;
    {
        const std::lock_guard lock(state.mutex);
        finished = state.finished;
    }
    if (!finished.empty() && TryChange(
                                 [&](Record& record) {
                                     const auto end =
                                         std::remove_if(record.works.begin(), record.works.end(),
                                                        [&](const Work& work) { return finished.count(work.id) != 0; });
                                     const bool changed = end != record.works.end();
                                     record.works.erase(end, record.works.end());
                                     return changed;
                                 },
                                 RecordWaitMs)) {
        const std::lock_guard lock(state.mutex);
        state.finished.clear();
    }

    const std::lock_guard lock(markMutex);
    if (!instanceMark)
        return;
    instanceMark.reset();
    const Record record = CurrentRecord();
    const bool isNamed = std::any_of(record.works.begin(), record.works.end(), [](const Work& work) {
        return work.instance == Client::InstanceId() ||
               std::any_of(work.steps.begin(), work.steps.end(),
                           [](const Step& step) { return step.instance == Client::InstanceId(); });
    });
    if (!isNamed)
        QFile::remove(InstancesFolder() + '/' + Client::InstanceId());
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
    MarkThisInstance();
    Work work{NewId(), ThisStore(), session.userId, session.account, ToQt(name), Client::InstanceId(), true, {}};
    try {
        Change(
            [&](Record& record) {
                record.works.push_back(work);
                return true;
            },
            RecordWaitMs);
    } catch (const Failure& failure) {
        gate::Report(failure.error, error);
        return false;
    }
    openWork = std::move(work);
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
    const bool removed = TryChange(
        [&](Record& record) {
            Work* stored = FindWork(record, id);
            if (stored)
                record.works.erase(record.works.begin() + (stored - record.works.data()));
            return stored != nullptr;
        },
        RecordWaitMs);
    if (!removed) {
        // Until it can be written, this process alone knows that the work is done.
        const std::lock_guard lock(state.mutex);
        state.finished.insert(id);
    }
}

GivenUp IOwedWork::GiveUp()
{
    if (!openWork)
        return {};
    Work work = std::move(*openWork);
    openWork.reset();
    work.inProgress = false;
    // Should this not be written, the work stays in progress by this application, which sends it all the same.
    TryChange(
        [&](Record& record) {
            Work* stored = FindWork(record, work.id);
            if (!stored)
                return false;
            stored->inProgress = false;
            return true;
        },
        RecordWaitMs);
    const bool wasSending = std::exchange(isSending, true);
    const auto sent = qScopeGuard([wasSending] { isSending = wasSending; });
    const GivenUp given = SendWork(work, false);
    // A permission of the work that is still to be given back is the record's now: this application edits
    // nothing with it, so that a document that the work was for is again one that the store does not know.
    for (const Step& step : work.steps) {
        if (step.kind != OwedKind::GiveBackPermission)
            continue;
        const bool isHeldByThisGrant = [&] {
            const Client client;
            return client->grants.value(step.datasetId) == step.token;
        }();
        if (isHeldByThisGrant)
            ForgetHeldHere(step.datasetId);
    }
    return given;
}

std::vector<std::wstring> IOwedWork::GetOwed() const
{
    const QString userId = CurrentSession().userId;
    std::vector<std::wstring> names;
    for (const Work& work : CurrentRecord().works) {
        if (work.store == ThisStore() && work.userId == userId && !work.name.isEmpty() &&
            !(openWork && openWork->id == work.id))
            names.push_back(work.name.toStdWString());
    }
    return names;
}

void IOwedWork::SetEndHandler(std::function<void(const OwedWorkEnd&)> handler)
{
    const std::lock_guard lock(state.mutex);
    state.endHandler = std::move(handler);
}

} // namespace rox
