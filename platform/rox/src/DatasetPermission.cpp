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
};

bool IsHeldHere(const QString& datasetId, const QString& userId)
{
    return sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND user = ? AND instance = ?",
                      {datasetId, userId, Client::InstanceId()})
        .has_value();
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
    if (sql::First("SELECT 1 FROM permissions WHERE dataset = ?", {datasetId}))
        return {EDatasetPermission::NotGranted, subcodes::EditedElsewhere};
    return {EDatasetPermission::Editable};
}

void Remember(const QString& datasetId, bool editable)
{
    const Client client;
    client->owedReleases.remove(datasetId);
    if (editable)
        client->editableDatasets.insert(datasetId);
    else
        client->editableDatasets.remove(datasetId);
}

void Release(const QString& datasetId)
{
    sql::Execute("DELETE FROM permissions WHERE dataset = ? AND instance = ?", {datasetId, Client::InstanceId()});
    Remember(datasetId, false);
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
        Answer answer = Decide(id, user);
        if (answer.permission == EDatasetPermission::Editable) {
            // Of several processes that have come this far, the primary key lets one in.
            sql::Execute("INSERT OR IGNORE INTO permissions VALUES (?, ?, ?)", {id, user, Client::InstanceId()});
            if (!IsHeldHere(id, user))
                answer = {EDatasetPermission::NotGranted, subcodes::EditedElsewhere};
        }
        Remember(id,
                 answer.permission == EDatasetPermission::Editable || answer.permission == EDatasetPermission::Sample);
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
    return gate::Call(__func__, error, [&](const QString& user) {
        store::RequireDataset(ToQt(datasetId), user, store::Access::Write);
        sql::Execute("INSERT OR REPLACE INTO permissions VALUES (?, ?, ?)", {datasetId, user, Client::InstanceId()});
        Remember(ToQt(datasetId), true);
        return true;
    });
}

} // namespace rox
