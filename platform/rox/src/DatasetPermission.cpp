#include "Client.h"
#include "Gate.h"
#include "store/Accounts.h"
#include "store/WorkUnits.h"

#include <rox/IDatasetPermission.h>

#include <QCoreApplication>
#include <QThread>

namespace rox {
namespace {

struct Answer
{
    EDatasetPermission permission = EDatasetPermission::Unknown;
    int reason = 0;
    QString holder; ///< The instance that has it, when it is edited elsewhere.
};

bool IsHeldHere(const QString& datasetId, const QString& userId)
{
    return sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND user = ? AND instance = ?",
                      {datasetId, userId, Client::InstanceId()})
        .has_value();
}

Answer EditedElsewhere(const QString& datasetId)
{
    const auto holder = sql::First("SELECT instance FROM permissions WHERE dataset = ?", {datasetId});
    return {EDatasetPermission::NotGranted, subcodes::EditedElsewhere, holder ? holder->Text("instance") : QString()};
}

/// The holder that this process was last told of, or else the present one.
QString TakeSeenHolder(const QString& datasetId)
{
    if (const QString seen = Client()->seenHolders.take(datasetId); !seen.isEmpty())
        return seen;
    return EditedElsewhere(datasetId).holder;
}

Answer Decide(const QString& datasetId, const QString& userId)
{
    const QString projectId = store::RequireDataset(datasetId).Text("project");
    if (!store::MayAccess(projectId, userId, store::Access::Write)) {
        const bool sample = store::MayAccess(projectId, userId, store::Access::Read);
        return {sample ? EDatasetPermission::Sample : EDatasetPermission::NoRight};
    }
    if (IsHeldHere(datasetId, userId))
        return {EDatasetPermission::Editable};
    if (store::GetQuota(userId).remainingBytes == 0)
        return {EDatasetPermission::NotGranted, subcodes::StorageUsedUp};
    if (Answer answer = EditedElsewhere(datasetId); !answer.holder.isEmpty())
        return answer;
    return {EDatasetPermission::Editable};
}

void Remember(const QString& datasetId, EDatasetPermission permission)
{
    const Client client;
    client->owedReleases.remove(datasetId);
    if (permission == EDatasetPermission::Editable || permission == EDatasetPermission::Sample)
        client->editableDatasets.insert(datasetId);
    else
        client->editableDatasets.remove(datasetId);
    if (permission == EDatasetPermission::Editable) {
        client->heldDatasets.insert(datasetId);
        ForgetOwedGiveBack(datasetId);
    } else {
        client->heldDatasets.remove(datasetId);
    }
}

void Release(const QString& datasetId)
{
    sql::Execute("DELETE FROM permissions WHERE dataset = ? AND instance = ?", {datasetId, Client::InstanceId()});
    Remember(datasetId, EDatasetPermission::NotGranted);
}

} // namespace

void SendOwedReleases()
{
    // Permissions are taken on the UI thread, so a release on another could undo a newer take.
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const QSet<QString> owed = Client()->owedReleases;
    for (const QString& datasetId : owed)
        gate::TryQuietly([&] { Release(datasetId); });
}

EDatasetPermission IDatasetPermission::GetDatasetPermission(const std::string& datasetId, std::string& reason,
                                                            ErrorCode& error)
{
    const QString id = ToQt(datasetId);
    const Answer answer = gate::Call(__func__, error, [&](const QString& user) {
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        Answer answer = Decide(id, user);
        if (answer.permission == EDatasetPermission::Editable) {
            // Of several processes that have come this far, the primary key lets one in.
            sql::Execute("INSERT OR IGNORE INTO permissions (dataset, user, instance) VALUES (?, ?, ?)",
                         {id, user, Client::InstanceId()});
            if (!IsHeldHere(id, user))
                answer = EditedElsewhere(id);
        }
        transaction.Commit();
        Remember(id, answer.permission);
        Client()->seenHolders.insert(id, answer.holder);
        return answer;
    });
    if (answer.reason)
        reason = R"({"code":)" + std::to_string(answer.reason) + '}';
    return answer.permission;
}

EDatasetPermission IDatasetPermission::QueryDatasetPermission(const std::string& datasetId, ErrorCode& error)
{
    return gate::Call(__func__, error, [&](const QString& user) { return Decide(ToQt(datasetId), user); }).permission;
}

bool IDatasetPermission::IsEditTokenValid(const std::wstring& datasetId, ErrorCode& error)
{
    return gate::Call(__func__, error, [&](const QString& user) { return IsHeldHere(ToQt(datasetId), user); });
}

bool IDatasetPermission::ReleaseDatasetPermission(const std::string& datasetId, ErrorCode& error)
{
    const bool released = gate::Call(__func__, error, [&](const QString&) {
        Release(ToQt(datasetId));
        return true;
    });
    if (!released)
        Client()->owedReleases.insert(ToQt(datasetId));
    return released;
}

bool IDatasetPermission::ReleaseDatasetPermissionForce(const std::wstring& datasetId, ErrorCode& error)
{
    const QString id = ToQt(datasetId);
    return gate::Call(__func__, error, [&](const QString& user) {
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        store::RequireDataset(id, user, store::Access::Write);
        // Only the holder that the user was told of is released, so of several who force it at once one
        // gets it. Whoever has taken it since is another application, about which the user has not decided.
        sql::Execute("INSERT INTO permissions (dataset, user, instance) VALUES (?, ?, ?) ON CONFLICT (dataset) "
                     "DO UPDATE SET user = excluded.user, instance = excluded.instance WHERE instance = ?",
                     {id, user, Client::InstanceId(), TakeSeenHolder(id)});
        const bool held = IsHeldHere(id, user);
        transaction.Commit();
        Remember(id, held ? EDatasetPermission::Editable : EDatasetPermission::NotGranted);
        if (!held)
            throw Failure{ErrorCode::Http(http::Conflict, subcodes::EditedElsewhere, L"另一个应用程序已先获得编辑权")};
        return true;
    });
}

} // namespace rox
