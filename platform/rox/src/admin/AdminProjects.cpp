/*
 * Maintains projects and what belongs to them: members, teams, buildings with their
 * configurations, fonts, components and settings. Reads map rows to plain structures, and many of
 * the writes first call OwnerOfProject just to refuse an unknown project. Building configurations
 * pass through PutConfig, which RenameBuilding uses as well. RemoveFont also clears contents that
 * are no longer used.
 */
#include "Operation.h"

#include "store/Projects.h"

#include <QJsonDocument>

namespace rox::admin {
namespace {

// Recorded as the modifier of buildings and configurations entered here, in place of a user's
// account.
constexpr char Modifier[] = "管理员";

} // namespace

QString AddProject(const Project& project)
{
    return Write(
        [&] { return store::AddProject(project.id, project.name, IdOfAccount(project.ownerAccount), project.sample); });
}

std::vector<Project> GetProjects()
{
    return Read([] {
        std::vector<Project> projects;
        // The join replaces the owner's id by the account, which is what Project carries and
        // AddProject expects.
        for (const auto& row :
             sql::All("SELECT p.*, account FROM projects p JOIN users u ON u.id = owner ORDER BY p.rowid"))
            projects.push_back({row.Text("id"), row.Text("name"), row.Text("account"), row.Flag("sample")});
        return projects;
    });
}

void SetMember(const QString& projectId, const QString& account, const QStringList& rights)
{
    Write([&] {
        OwnerOfProject(projectId);
        // Setting a member again replaces the rights and does not merge them: a member with a,b
        // who is set to c has only c afterwards.
        sql::Execute("INSERT OR REPLACE INTO members (project, user, rights) VALUES (?, ?, ?)",
                     {projectId, IdOfAccount(account), rights.join(',')});
    });
}

void RemoveMember(const QString& projectId, const QString& account)
{
    Write([&] {
        // An unknown account is refused, but an account that is no member deletes no row and
        // passes silently.
        sql::Execute("DELETE FROM members WHERE project = ? AND user = ?", {projectId, IdOfAccount(account)});
    });
}

QString AddTeam(const QString& projectId, const Team& team)
{
    return Write([&] {
        OwnerOfProject(projectId);
        return store::AddTeam(team.id, projectId, team.name);
    });
}

std::vector<Team> GetTeams(const QString& projectId)
{
    return Read([&] {
        std::vector<Team> teams;
        for (const sql::Row& row : sql::All("SELECT * FROM teams WHERE project = ? ORDER BY rowid", {projectId}))
            teams.push_back({row.Text("id"), row.Text("name")});
        return teams;
    });
}

QString AddBuilding(const QString& projectId, const Building& building)
{
    return Write([&] {
        OwnerOfProject(projectId);
        return store::AddPlacedBuilding(projectId, building, Modifier);
    });
}

void RenameBuilding(const QString& buildingId, const QString& name)
{
    Write([&] {
        store::RequireName(name);
        // Only the name is exchanged and the other keys survive: {"floors":3,"name":"A"} renamed
        // to B is stored as {"floors":3,"name":"B"}. Without a stored configuration, or with one
        // that is not a JSON object, the result holds the name alone.
        const auto item = store::FindLatestItem(buildingId, ConfigType::Building);
        QJsonObject building = item ? QJsonDocument::fromJson(ToQt(item->content).toUtf8()).object() : QJsonObject();
        building["name"] = name;
        // PutConfig also checks that the building exists, so an unknown id is refused at this
        // point and nothing is committed.
        PutConfig(buildingId, ConfigType::Building, QJsonDocument(building).toJson(QJsonDocument::Compact));
    });
}

void RemoveBuilding(const QString& buildingId)
{
    Write([&] { store::RemoveBuilding(buildingId); });
}

std::vector<ProjectItemConfig> GetBuildings(const QString& projectId)
{
    return Read([&] { return store::GetBuildings(projectId); });
}

int PutConfig(const QString& buildingId, ConfigType type, const QString& content)
{
    return Write([&] {
        sql::Require("子项" + buildingId, "SELECT 1 FROM buildings WHERE id = ?", {buildingId});
        return store::PutItem(buildingId, type, content, Modifier);
    });
}

std::optional<ProjectItemConfig> GetConfig(const QString& buildingId, ConfigType type)
{
    return Read([&] { return store::FindLatestItem(buildingId, type); });
}

void RemoveConfig(const QString& buildingId, ConfigType type)
{
    // Deletes every stored row of this type for the building, not just the latest. Where there is
    // none, nothing happens and no error is raised.
    Write([&] { sql::Execute("DELETE FROM items WHERE building = ? AND type = ?", {buildingId, type}); });
}

QString PutFont(const QString& projectId, const QString& name, const QByteArray& bytes)
{
    return WriteWithContent(bytes, [&](const store::NewContent& content) {
        // The id is new on every call, also when the font takes the place of one with the same
        // name, so an id from an earlier call should not be kept.
        const QString id = NewId();
        sql::Execute("INSERT OR REPLACE INTO fonts (id, project, name, content) VALUES (?, ?, ?, ?)",
                     {id, projectId, name, content.Enter(OwnerOfProject(projectId))});
        return id;
    });
}

void RemoveFont(const QString& projectId, const QString& name)
{
    // Runs under Read, so no transaction is opened here and a failing clean-up does not take back
    // the delete. The order matters: the font's content can count as unused only after its row is
    // gone.
    Read([&] {
        // Zero deleted rows means that there is no such font, which is refused before any
        // clean-up.
        if (!sql::Execute("DELETE FROM fonts WHERE project = ? AND name = ?", {projectId, name}))
            Refuse(http::NotFound, "字体" + name + "不存在");
        store::RemoveUnusedContents();
    });
}

int PutComponent(const QString& projectId, const ProjectComponent& component)
{
    return Write([&] {
        OwnerOfProject(projectId);
        // MAX over no rows is NULL, which IFNULL makes 0, so a first component gets version 1;
        // with versions 1 and 4 present the next is 5. An aggregate without GROUP BY yields one
        // row in any case, so next can be dereferenced.
        const auto next = sql::First("SELECT IFNULL(MAX(version), 0) + 1 AS version FROM components "
                                     "WHERE project = ? AND id = ?",
                                     {projectId, component.id});
        // A positive version is taken as given and overwrites a stored component of that version;
        // zero or less asks for the next free number.
        const int version = component.version > 0 ? component.version : next->Int("version");
        sql::Execute("INSERT OR REPLACE INTO components (project, id, version, public_id, name, category, text) VALUES "
                     "(?, ?, ?, ?, ?, ?, ?)",
                     {projectId, component.id, version, component.publicId, component.name, component.category,
                      component.content});
        return version;
    });
}

std::vector<ProjectComponent> GetComponents(const QString& projectId)
{
    return Read([&] { return store::GetComponents(projectId); });
}

int PutSettings(const QString& projectId, const QString& content)
{
    return Write([&] {
        OwnerOfProject(projectId);
        return store::PutSettings(projectId, content);
    });
}

ProjectSettings GetSettings(const QString& projectId)
{
    return Read([&] { return store::GetSettings(projectId); });
}

} // namespace rox::admin
