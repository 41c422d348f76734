#include "Client.h"
#include "Gate.h"
#include "OwedWork.h"
#include "Text.h"
#include "store/Accounts.h"
#include "store/WorkUnits.h"

#include <rox/IDatasetPermission.h>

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

/// The grant of the permission that this process holds, or nothing.
QString GrantHeldHere(const QString& datasetId, const QString& userId)
{
    const auto row = sql::First("SELECT grant_token FROM permissions WHERE dataset = ? AND user = ? AND instance = ?",
                                {datasetId, userId, Client::InstanceId()});
    return row ? row->Text("grant_token") : QString();
}

/// `grant` is the one that this process holds, and `isTakenAgain` tells one that it held before: that is
/// no longer to be given back.
void Remember(const QString& datasetId, EDatasetPermission permission, const QString& grant = {},
              bool isTakenAgain = false)
{
    {
        const Client client;
        if (permission == EDatasetPermission::Editable || permission == EDatasetPermission::Sample)
            client->editableDatasets.insert(datasetId);
        else
            client->editableDatasets.remove(datasetId);
        if (permission == EDatasetPermission::Editable) {
            client->heldDatasets.insert(datasetId);
            if (!grant.isEmpty())
                client->grants.insert(datasetId, grant);
        } else {
            client->heldDatasets.remove(datasetId);
            client->grants.remove(datasetId);
        }
    }
    if (permission == EDatasetPermission::Editable && isTakenAgain)
        owed::ForgetRelease(datasetId, grant);
}

void Release(const QString& datasetId)
{
    sql::Execute("DELETE FROM permissions WHERE dataset = ? AND instance = ?", {datasetId, Client::InstanceId()});
    Remember(datasetId, EDatasetPermission::NotGranted);
}

/// Of several processes that have come this far, the primary key lets one in. The grant's token is the key
/// of the owed work's step when a work is open.
bool Grant(const QString& datasetId, const QString& userId, const QString& key)
{
    if (sql::Execute("INSERT OR IGNORE INTO permissions (dataset, user, instance, grant_token) VALUES (?, ?, ?, ?)",
                     {datasetId, userId, Client::InstanceId(), key.isEmpty() ? NewId() : key}) > 0)
        return true;
    // Held here already: it is taken again under a grant of its own, so that a give-back still owed for the
    // earlier one, which another application of the home may be sending now, takes nothing; the open work's
    // step names the grant as it is now.
    sql::Execute("UPDATE permissions SET grant_token = ? WHERE dataset = ? AND user = ? AND instance = ?",
                 {key.isEmpty() ? NewId() : key, datasetId, userId, Client::InstanceId()});
    return false;
}

} // namespace

EDatasetPermission IDatasetPermission::GetDatasetPermission(const std::string& datasetId, std::string& reason,
                                                            ErrorCode& error)
{
    const QString id = ToQt(datasetId);
    const Answer answer = gate::Call(__func__, error, [&](const QString& user) {
        // Written before the store is asked: a grant that the answer does not make names nothing.
        const QString key = owed::Make(OwedKind::GiveBackPermission, {{}, id});
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        Answer answer = Decide(id, user);
        bool isNew = false;
        if (answer.permission == EDatasetPermission::Editable) {
            isNew = Grant(id, user, key);
            if (!IsHeldHere(id, user))
                answer = EditedElsewhere(id);
        }
        const QString grant = GrantHeldHere(id, user);
        transaction.Commit();
        Remember(id, answer.permission, grant, !isNew);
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

bool IDatasetPermission::IsHeldElsewhere(const std::string& datasetId, ErrorCode& error)
{
    return gate::Call(__func__, error, [&](const QString&) {
        return sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND instance <> ?",
                          {ToQt(datasetId), Client::InstanceId()})
            .has_value();
    });
}

bool IDatasetPermission::ReleaseDatasetPermission(const std::string& datasetId, ErrorCode& error)
{
    const bool released = gate::Call(__func__, error, [&](const QString&) {
        Release(ToQt(datasetId));
        return true;
    });
    if (!released) {
        const QString grant = Client()->grants.value(ToQt(datasetId));
        owed::OweRelease(ToQt(datasetId), grant);
    }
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
        sql::Execute("INSERT INTO permissions (dataset, user, instance, grant_token) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (dataset) DO UPDATE SET user = excluded.user, instance = excluded.instance, "
                     "grant_token = excluded.grant_token WHERE instance = ?",
                     {id, user, Client::InstanceId(), NewId(), TakeSeenHolder(id)});
        const bool held = IsHeldHere(id, user);
        const QString grant = GrantHeldHere(id, user);
        transaction.Commit();
        Remember(id, held ? EDatasetPermission::Editable : EDatasetPermission::NotGranted, grant);
        if (!held)
            throw Failure{ErrorCode::Http(http::Conflict, subcodes::EditedElsewhere, L"另一个应用程序已先获得编辑权")};
        return true;
    });
}

} // namespace rox
