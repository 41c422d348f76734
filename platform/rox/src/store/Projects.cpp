/*
 * Decides who may do what in a project, and stores projects, teams, buildings, settings and the
 * versioned items that describe buildings. Each access check loads the project together with the
 * user's membership and judges that one row. Items and settings are not overwritten: a change adds
 * a row with the next version, and readers pick the highest. A building's name and type live in
 * its item's text, not in its own row, so adding a building writes the row first and then the
 * item. Changes to buildings also raise a counter on the project.
 */
#include "Projects.h"

#include "Accounts.h"
#include "Failure.h"
#include "Text.h"

#include <QJsonDocument>

namespace rox::store {
namespace {

QString ToText(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The project is found through the building's row, so that row must exist at the time of the call;
// otherwise no project is updated.
void RaiseBuildingListVersion(const QString& buildingId)
{
    sql::Execute(R"(UPDATE projects SET building_list_version = building_list_version + 1
        WHERE id = (SELECT project FROM buildings WHERE id = ?))",
                 {buildingId});
}

// The user is tested in the join and not in WHERE, so a project still yields its row for a
// stranger, with "member" empty. Only a missing project throws.
sql::Row RequireMembership(const QString& projectId, const QString& userId)
{
    return sql::Require("项目", R"(SELECT p.*, m.user AS member, m.rights FROM projects p
        LEFT JOIN members m ON m.project = p.id AND m.user = ? WHERE p.id = ?)",
                        {userId, projectId});
}

bool Grants(const sql::Row& membership, Access access)
{
    const QString member = membership.Text("member");
    // This comes before the other tests: in a sample even the owner is refused everything but
    // reading.
    if (membership.Flag("sample"))
        return access == Access::Read;
    // The owner must have a members row as well, since "member" is compared here; AddProject
    // enters one.
    if (access == Access::Own)
        return member == membership.Text("owner");
    if (access == Access::Manage)
        return membership.List("rights").contains(SettingRight);
    // Read and Write end here: outside a sample, membership alone grants both.
    return !member.isEmpty();
}

} // namespace

// A project that does not exist throws here instead of answering false.
bool MayAccess(const QString& projectId, const QString& userId, Access access)
{
    return Grants(RequireMembership(projectId, userId), access);
}

sql::Row RequireProject(const QString& projectId, const QString& userId, Access access)
{
    sql::Row project = RequireMembership(projectId, userId);
    if (!Grants(project, access))
        Refuse(http::Forbidden, project.Flag("sample") ? "示例项目不能修改" : "您没有此项目的相应权限");
    return project;
}

void RequireName(const QString& name)
{
    if (IsBlank(name))
        Refuse(http::BadRequest, "名称不能为空");
}

const std::map<int, std::wstring>& Specialties()
{
    static const std::map<int, std::wstring> names = {
        {specialties::Architecture, L"建筑"},
        {specialties::Structure, L"结构"},
        {specialties::Mep, L"机电"},
    };
    return names;
}

QString AddProject(const QString& id, const QString& name, const QString& ownerId, bool sample, const QString& key)
{
    RequireName(name);
    const QString projectId = IdOrNew(id);
    // NULLIF stores an empty key as NULL. The maker is recorded only together with a key, though
    // the owner is known either way.
    if (!sql::Execute("INSERT OR IGNORE INTO projects (id, name, owner, sample, made_key, maker) "
                      "VALUES (?, ?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))",
                      {projectId, name, ownerId, sample, key, key.isEmpty() ? QString() : ownerId}))
        Refuse(http::Conflict, "项目已存在");
    // Without this row the owner would fail every check in Grants, and the right given here is
    // what Manage asks for.
    sql::Execute("INSERT INTO members (project, user, rights, made_key) VALUES (?, ?, ?, NULLIF(?, ''))",
                 {projectId, ownerId, QString(SettingRight), key});
    return projectId;
}

QString AddUserProject(const QString& id, const QString& name, const QString& ownerId, const QString& key)
{
    // The count is taken before the new project is added, so with a limit of 3 a user who has 2
    // may add one, and a user who has 3 is refused.
    if (const AccountQuota quota = GetQuota(ownerId); quota.projectCount >= quota.projectLimit)
        Refuse(http::Forbidden, "项目额度已用完");
    const QString projectId = AddProject(id, name, ownerId, false, key);

    const admin::Building buildings[] = {
        {{}, "总图", 0},
        {{}, "1#楼", 1},
        {{}, "2#楼", 1, 50'000},
        {{}, "地库", 1, 100'000},
    };
    const QString modifier = RequireUser(ownerId).Text("name");
    // Each building gets a Building item and a Coordinate item, and only the first raises the
    // list's version, so these four raise it by 4.
    for (const admin::Building& building : buildings)
        AddPlacedBuilding(projectId, building, modifier, key);
    return projectId;
}

void RemoveProject(const QString& projectId, const QString& userId)
{
    // Looked for first because RequireProject throws for a missing project, and a repeated removal
    // has to pass quietly.
    if (!sql::First("SELECT 1 FROM projects WHERE id = ?", {projectId}))
        return;
    RequireProject(projectId, userId, Access::Own);
    sql::Execute("DELETE FROM projects WHERE id = ?", {projectId});
}

// The maker is stored even when the key is empty, unlike in AddProject.
QString AddTeam(const QString& id, const QString& projectId, const QString& name, const QString& key,
                const QString& makerId)
{
    RequireName(name);
    const QString teamId = IdOrNew(id);
    sql::Execute(
        "INSERT INTO teams (id, project, name, made_key, maker) VALUES (?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))",
        {teamId, projectId, name, key, makerId});
    return teamId;
}

QString AddBuilding(const QString& id, const QString& projectId, const QString& text, const QString& modifier,
                    const QString& key)
{
    const QString buildingId = IdOrNew(id);
    sql::Execute("INSERT INTO buildings (id, project, made_key) VALUES (?, ?, NULLIF(?, ''))",
                 {buildingId, projectId, key});
    // Needs the row inserted above: PutItem raises the list's version, and finds the project
    // through that row.
    PutItem(buildingId, ConfigType::Building, text, modifier, {}, key);
    return buildingId;
}

QString AddPlacedBuilding(const QString& projectId, const admin::Building& building, const QString& modifier,
                          const QString& key)
{
    RequireName(building.name);
    const QString id =
        AddBuilding(building.id, projectId, ToText({{"name", building.name}, {"type", building.type}}), modifier, key);
    // The coordinate's id is derived from the building's: building "b1" gets "b1-coordinate".
    const QJsonObject coordinate = {
        {"id", id + "-coordinate"},        {"eastWest", building.eastWest}, {"northSouth", building.northSouth},
        {"elevation", building.elevation}, {"angle", building.angle},
    };
    PutItem(id, ConfigType::Coordinate, ToText(coordinate), modifier, {}, key);
    return id;
}

void RemoveBuilding(const QString& buildingId)
{
    // Raised before the deletion, because afterwards the building no longer leads to its project.
    // For an unknown building this changes nothing, and the refusal follows.
    RaiseBuildingListVersion(buildingId);
    if (!sql::Execute("DELETE FROM buildings WHERE id = ?", {buildingId}))
        Refuse(http::NotFound, "子项不存在");
}

void RequireBuildingOf(const QString& projectId, const QString& buildingId)
{
    sql::Require("子项", "SELECT 1 FROM buildings WHERE id = ? AND project = ?", {buildingId, projectId});
}

int PutItem(const QString& buildingId, ConfigType type, const QString& text, const QString& modifier,
            const QString& authorId, const QString& key)
{
    // Versions are counted for each building and type apart: a building whose Building item is at
    // version 3 still gets version 1 for its first Coordinate. The number read here holds only
    // while no other writer comes between, hence the caller's transaction.
    const auto latest = FindLatestItem(buildingId, type);
    const int version = latest ? latest->version + 1 : 1;
    sql::Execute("INSERT INTO items (building, type, version, text, modifier, created, author, serial, made_key) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''))",
                 {buildingId, type, version, text, modifier, Now(), authorId, sql::NextInStoreOrder(), key});
    if (type == ConfigType::Building)
        RaiseBuildingListVersion(buildingId);
    return version;
}

bool IsSetTakenUp(const sql::Row& set)
{
    // What was stored before the store's order was recorded comes before all that has a place in it; among
    // itself, only the times that the clients wrote tell.
    if (set.Text("serial").isEmpty())
        return sql::First(R"(SELECT 1 FROM dataset_buildings b JOIN versions v ON v.dataset = b.dataset
                JOIN contents c ON c.id = v.content WHERE b.building = ? AND (c.serial IS NOT NULL OR c.created >= ?))",
                          {set.Text("building"), set.Int64("created")})
            .has_value();
    // For a set with serial 12, a content with serial 15 counts and one with 9 does not. A content
    // without a serial does not count either, since comparing NULL is never true in SQL, and that
    // fits its place before all numbered ones.
    return sql::First(R"(SELECT 1 FROM dataset_buildings b JOIN versions v ON v.dataset = b.dataset
            JOIN contents c ON c.id = v.content WHERE b.building = ? AND c.serial > ?)",
                      {set.Text("building"), set.Int64("serial")})
        .has_value();
}

// The row must carry all the columns of items that are read here, so queries that feed it select
// the whole item.
ProjectItemConfig ToItem(const sql::Row& row)
{
    return {ConfigType(row.Int("type")),
            row.Wide("building"),
            row.Int("version"),
            row.Wide("modifier"),
            TimeText(row.Int64("created")).toStdWString(),
            row.Wide("text")};
}

std::optional<ProjectItemConfig> FindLatestItem(const QString& buildingId, ConfigType type)
{
    const auto row =
        sql::First("SELECT * FROM items WHERE building = ? AND type = ? ORDER BY version DESC", {buildingId, type});
    return row ? std::optional(ToItem(*row)) : std::nullopt;
}

// The highest version is sought per building and type: with Building versions 1 and 2 and
// Coordinate version 1, the rows are Building 2 and Coordinate 1. A building without items yields
// none, and the order among one building's types is left open.
std::vector<sql::Row> GetLatestItemRows(const QString& projectId)
{
    return sql::All(R"(SELECT i.* FROM buildings b JOIN items i ON i.building = b.id WHERE b.project = ?
        AND i.version = (SELECT MAX(version) FROM items WHERE building = b.id AND type = i.type) ORDER BY b.rowid)",
                    {projectId});
}

std::vector<ProjectItemConfig> GetBuildings(const QString& projectId)
{
    std::vector<ProjectItemConfig> buildings;
    for (const sql::Row& row : GetLatestItemRows(projectId)) {
        if (ProjectItemConfig item = ToItem(row); item.type == ConfigType::Building)
            buildings.push_back(std::move(item));
    }
    return buildings;
}

// Answers every stored version of each component, not just the latest, with the versions of one id
// side by side and rising.
std::vector<ProjectComponent> GetComponents(const QString& projectId)
{
    std::vector<ProjectComponent> components;
    for (const sql::Row& row : sql::All("SELECT * FROM components WHERE project = ? ORDER BY id, version", {projectId}))
        components.push_back({row.Wide("id"), row.Wide("public_id"), row.Int("version"), row.Wide("name"),
                              row.Wide("category"), row.Utf8("text")});
    return components;
}

ProjectSettings GetSettings(const QString& projectId)
{
    const auto row = sql::First("SELECT * FROM settings WHERE project = ? ORDER BY version DESC", {projectId});
    // A project without stored settings gets default ones instead of a failure, and PutSettings
    // counts on from the version in them.
    return row ? ProjectSettings{row->Int("version"), row->Utf8("text")} : ProjectSettings{};
}

int PutSettings(const QString& projectId, const QString& text, const QString& key)
{
    const int version = GetSettings(projectId).version + 1;
    sql::Execute("INSERT INTO settings (project, version, text, made_key) VALUES (?, ?, ?, NULLIF(?, ''))",
                 {projectId, version, text, key});
    return version;
}

} // namespace rox::store
