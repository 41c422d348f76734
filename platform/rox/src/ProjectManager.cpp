/*
 * Creates, finds, lists and deletes projects, work units and teams for the signed-in user. The
 * work runs inside gate::Call, which supplies the user and takes up failures; changes open a
 * transaction there, check the session again and commit last. Making a project or a team first
 * enters a step in the journal of owed work, ahead of the transaction. Lookups by work unit use
 * its cached record in offline mode, and a description also falls back on it when the store cannot
 * be reached.
 */
#include "Client.h"
#include "Gate.h"
#include "OwedWork.h"
#include "cache/CacheEntry.h"
#include "store/WorkUnits.h"

#include <rox/HttpClient.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>

namespace rox {
namespace {

using store::Access;

std::shared_ptr<ICollaborationProject> ToProject(const sql::Row& row)
{
    return std::make_shared<ICollaborationProject>(row.Wide("id"), row.Wide("name"), row.Flag("sample"));
}

std::optional<CachedRecord> CachedRecordOf(const std::string& datasetId)
{
    return CacheEntry::Of(ToQt(datasetId)).ReadRecord();
}

// Tells failures that say nothing about the work unit, an invalid session or no connection, from
// real answers. A refusal or a missing work unit must not count, or the cache would hide it.
bool IsOutOfReach(const ErrorCode& error)
{
    const HttpError* http = error.GetHttpError();
    return error.GetValue() == errors::SessionInvalid || (http && http->GetHttpCode() == HttpError::CannotConnect);
}

/// The work unit's row, for its owner or its project's.
sql::Row RequireOwnDataset(const std::string& datasetId, const QString& userId)
{
    // Write access is asked of the owner too, so owning a work unit is not enough by itself.
    // Anyone else with that access also needs Own on the project.
    sql::Row dataset = store::RequireDataset(ToQt(datasetId), userId, Access::Write);
    if (dataset.Text("owner") != userId)
        store::RequireProject(dataset.Text("project"), userId, Access::Own);
    return dataset;
}

} // namespace

ICollaborationProjectManager* ICollaborationProjectManager::Get()
{
    // One manager serves the whole process. It is made on the first call and belongs to this
    // function, so callers must not delete the pointer.
    static ICollaborationProjectManager manager;
    return &manager;
}

std::shared_ptr<ICollaborationProject> ICollaborationProjectManager::CreateProject(const std::wstring& name,
                                                                                   std::wstring& projectId)
{
    return gate::Call(__func__, [&](const QString& user) {
        // The step names the project by its id, so the id is known before the store is asked.
        const QString id = projectId.empty() ? NewId() : ToQt(projectId);
        // Stays ahead of the transaction, as the journal is told outside of one. A throw here
        // means that the project is not made.
        const QString key = owed::Make(OwedKind::RemoveProject, {id});
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        store::AddUserProject(id, ToQt(name), user, key);
        transaction.Commit();
        // Handed out only after the commit, so after a failure the caller's id is unchanged, and
        // an empty one is still empty.
        projectId = id.toStdWString();
        return std::make_shared<ICollaborationProject>(projectId, name, false);
    });
}

std::vector<std::shared_ptr<ICollaborationProject>> ICollaborationProjectManager::GetProjects() const
{
    return gate::Call(__func__, [](const QString& user) {
        std::vector<std::shared_ptr<ICollaborationProject>> projects;
        // Lists the projects that the user is a member of, without samples. GetProjectOfDataset
        // has no such filter and can return a sample.
        for (const sql::Row& row : sql::All(R"(SELECT p.* FROM projects p JOIN members ON project = id
                WHERE user = ? AND NOT sample ORDER BY p.rowid)",
                                            {user}))
            projects.push_back(ToProject(row));
        return projects;
    });
}

std::shared_ptr<ICollaborationProject>
ICollaborationProjectManager::GetProjectOfDataset(const std::string& datasetId) const
{
    ErrorCode unread;
    return GetProjectOfDataset(datasetId, unread);
}

std::shared_ptr<ICollaborationProject> ICollaborationProjectManager::GetProjectOfDataset(const std::string& datasetId,
                                                                                         ErrorCode& error) const
{
    // Load searches the cache again by project, so the name may come from a newer record of
    // another work unit in the same project.
    if (const auto record = IsOffline() ? CachedRecordOf(datasetId) : std::nullopt)
        return ICollaborationProject::Load(record->description.projectId, error);
    return gate::Call(__func__, error, [&](const QString& user) {
        // Asked without a user, because this step only finds the project; the next line checks the
        // right to it.
        const QString projectId = store::RequireDataset(ToQt(datasetId)).Text("project");
        return ToProject(store::RequireProject(projectId, user, Access::Read));
    });
}

DatasetDescription ICollaborationProjectManager::GetDatasetDescription(const std::string& datasetId) const
{
    ErrorCode unread;
    return GetDatasetDescription(datasetId, unread);
}

DatasetDescription ICollaborationProjectManager::GetDatasetDescription(const std::string& datasetId,
                                                                       ErrorCode& error) const
{
    if (const auto record = IsOffline() ? CachedRecordOf(datasetId) : std::nullopt)
        return record->description;
    const DatasetDescription description = gate::Call(__func__, error, [&](const QString& user) {
        return store::ToDescription(store::RequireDataset(ToQt(datasetId), user, Access::Read));
    });
    // An empty id marks a failed call. The cached description then stands in only if the store was
    // out of reach, and `error` stays set beside it, so a caller can tell that the answer came
    // from the cache.
    if (const auto record = description.id.empty() && IsOutOfReach(error) ? CachedRecordOf(datasetId) : std::nullopt)
        return record->description;
    return description;
}

bool ICollaborationProjectManager::DeleteDataset(const std::string& datasetId, ErrorCode& error)
{
    return gate::Call(__func__, error, [&](const QString& user) {
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        // A work unit that is already gone counts as deleted, so repeating the call succeeds. This
        // has to come before RequireOwnDataset, which needs the row. Nothing was written, so there
        // is nothing to commit.
        if (!sql::First("SELECT 1 FROM datasets WHERE id = ?", {datasetId}))
            return true;
        RequireOwnDataset(datasetId, user);
        // Only permissions of other users stand in the way; the user's own do not, whichever
        // application holds them.
        if (sql::First("SELECT 1 FROM permissions WHERE dataset = ? AND user <> ?", {datasetId, user}))
            Refuse(http::Conflict, "工作单元正在被他人编辑");
        sql::Execute("DELETE FROM datasets WHERE id = ?", {datasetId});
        transaction.Commit();
        // Contents become unused only once the work unit's row is gone. Clearing them after the
        // commit means that trouble here cannot undo the deletion.
        gate::TryQuietly(store::RemoveUnusedContents);
        return true;
    });
}

ICollaborationTeam::ICollaborationTeam(std::wstring id, std::wstring name)
    : m_id(std::move(id))
    , m_name(std::move(name))
{}

std::vector<DatasetDescription> ICollaborationTeam::GetDatasets() const
{
    ErrorCode unread;
    return GetDatasets(unread);
}

std::vector<DatasetDescription> ICollaborationTeam::GetDatasets(ErrorCode& error) const
{
    return gate::Call(__func__, error, [&](const QString& user) {
        // Rights belong to projects, so the team's project is looked up first. An unknown team is
        // a failure, not an empty list.
        const sql::Row team = sql::Require("分组", "SELECT project FROM teams WHERE id = ?", {m_id});
        store::RequireProject(team.Text("project"), user, Access::Read);
        return store::ToDescriptions(
            sql::All("SELECT * FROM described_datasets WHERE team = ? ORDER BY position", {m_id}));
    });
}

ICollaborationTeamManager* ICollaborationTeamManager::Get()
{
    static ICollaborationTeamManager manager;
    return &manager;
}

std::shared_ptr<ICollaborationTeam> ICollaborationTeamManager::CreateTeam(const std::wstring& name,
                                                                          const std::wstring& projectId)
{
    return gate::Call(__func__, [&](const QString& user) {
        // The step names only the project, as the team has no id until AddTeam returns one. The
        // key stored with the team is what links the two.
        const QString key = owed::Make(OwedKind::RemoveTeam, {ToQt(projectId)});
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        store::RequireProject(ToQt(projectId), user, Access::Write);
        // The user is passed only along with a key. When no work is open, both are empty.
        const QString teamId = store::AddTeam({}, ToQt(projectId), ToQt(name), key, key.isEmpty() ? QString() : user);
        transaction.Commit();
        return std::make_shared<ICollaborationTeam>(teamId.toStdWString(), name);
    });
}

std::vector<std::shared_ptr<ICollaborationTeam>>
ICollaborationTeamManager::GetTeams(const std::wstring& projectId) const
{
    ErrorCode unread;
    return GetTeams(projectId, unread);
}

std::vector<std::shared_ptr<ICollaborationTeam>> ICollaborationTeamManager::GetTeams(const std::wstring& projectId,
                                                                                     ErrorCode& error) const
{
    return gate::Call(__func__, error, [&](const QString& user) {
        // Without this check, an unknown project would give an empty list instead of a failure.
        store::RequireProject(ToQt(projectId), user, Access::Read);
        std::vector<std::shared_ptr<ICollaborationTeam>> teams;
        for (const sql::Row& row : sql::All("SELECT * FROM teams WHERE project = ? ORDER BY rowid", {projectId}))
            teams.push_back(std::make_shared<ICollaborationTeam>(row.Wide("id"), row.Wide("name")));
        return teams;
    });
}

bool HttpClient::updateDatasetOwner(const std::string& datasetId, const std::wstring& userId)
{
    return gate::Call(__func__, [&](const QString& user) {
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        // Two people are checked: the inner call asks whether the signed-in user may give the work
        // unit away, the outer one whether the new owner can write to its project.
        store::RequireProject(RequireOwnDataset(datasetId, user).Text("project"), ToQt(userId), Access::Write);
        const bool changed = sql::Execute("UPDATE datasets SET owner = ? WHERE id = ?", {userId, datasetId}) > 0;
        transaction.Commit();
        return changed;
    });
}

bool HttpClient::deleteProject(const std::wstring& projectId)
{
    return gate::Call(__func__, [&](const QString& user) {
        sql::Transaction transaction;
        gate::RequireSessionOf(user);
        store::RemoveProject(ToQt(projectId), user);
        transaction.Commit();
        // Comes after the commit for the same reason as in DeleteDataset: the project is already
        // gone, and the clearing cannot bring it back.
        gate::TryQuietly(store::RemoveUnusedContents);
        return true;
    });
}

} // namespace rox
