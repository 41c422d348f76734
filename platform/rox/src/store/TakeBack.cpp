#include "TakeBack.h"

#include "Content.h"
#include "Failure.h"
#include "Projects.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace rox::store {
namespace {

TakeBack Dropped(const QString& reason)
{
    return {TakeBackOutcome::Dropped, reason};
}

TakeBack Kept()
{
    return {TakeBackOutcome::Kept, {}};
}

/// Keys or grants as one text that SQL can look one up in: they are hexadecimal, never a comma.
QString GrantList(const QStringList& grants)
{
    return ',' + grants.join(',') + ',';
}

/// Whether an application holds the work unit's permission by a grant that is not the work's own.
bool IsHeldByOthers(const QString& datasetId, const QStringList& ownGrants)
{
    return sql::First(R"(SELECT 1 FROM permissions WHERE dataset = ?
            AND (grant_token IS NULL OR instr(?, ',' || grant_token || ',') = 0))",
                      {datasetId, GrantList(ownGrants)})
        .has_value();
}

/// A key has the form of those that the client makes; anything else names nothing, whatever the journal says.
bool IsKey(const Made& made)
{
    static const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return form.match(made.key).hasMatch() || (made.isEarlier && !made.key.isEmpty());
}

/// The row of `table` that the step names, among those of its project. The column is the key's, or for a
/// step of an earlier record the thing's own name.
std::optional<sql::Row> FindMade(const char* underKey, const char* underName, const Made& made)
{
    if (!IsKey(made))
        return std::nullopt;
    return sql::First(made.isEarlier ? underName : underKey, {made.key, made.projectId});
}

// ---- Which tables hold a project's things, read from the schema ----

struct ForeignKey
{
    QStringList from;
    QString parent;
    QStringList to;
};

QString Quoted(const QString& name)
{
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

std::vector<QString> AllTables()
{
    std::vector<QString> tables;
    for (const sql::Row& row : sql::All("SELECT name FROM sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite%' ORDER BY name"))
        tables.push_back(row.Text("name"));
    return tables;
}

QStringList PrimaryKeyOf(const QString& table)
{
    std::map<int, QString> columns;
    for (const sql::Row& row : sql::All("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0", {table}))
        columns[row.Int("pk")] = row.Text("name");
    QStringList key;
    for (const auto& column : columns)
        key << column.second;
    return key;
}

std::vector<ForeignKey> ForeignKeysOf(const QString& table)
{
    std::map<int, ForeignKey> keys;
    for (const sql::Row& row :
         sql::All("SELECT id, \"table\" AS parent, \"from\", \"to\" FROM pragma_foreign_key_list(?) ORDER BY id, seq",
                  {table})) {
        ForeignKey& key = keys[row.Int("id")];
        key.parent = row.Text("parent");
        key.from << row.Text("from");
        if (!row.Text("to").isEmpty())
            key.to << row.Text("to");
    }
    std::vector<ForeignKey> list;
    for (auto& [id, key] : keys) {
        if (key.to.isEmpty())
            key.to = PrimaryKeyOf(key.parent);
        list.push_back(std::move(key));
    }
    return list;
}

bool HasColumn(const QString& table, const char* column)
{
    return sql::First("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {table, QString(column)}).has_value();
}

QString Columns(const QStringList& columns, const QString& table = {})
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << (table.isEmpty() ? Quoted(column) : Quoted(table) + '.' + Quoted(column));
    return '(' + quoted.join(", ") + ')';
}

/// The condition that picks the rows of each table that belong to one project, through any chain of
/// foreign keys that leads to it. Each condition binds the project's id once for each `?` in it.
class Holdings
{
public:
    /// Of a row of `root`, named by its id.
    explicit Holdings(const QString& root)
        : m_root(root)
    {
        for (const QString& table : AllTables())
            m_keys[table] = ForeignKeysOf(table);
        m_conditions[root] = Quoted(root) + ".\"id\" = ?";
        // Tables whose foreign keys lead to a table already known; a schema has no cycle of them, and
        // each round adds one or ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [table, keys] : m_keys) {
                if (m_conditions.count(table) == 0 && std::any_of(keys.begin(), keys.end(), [&](const auto& key) {
                        return m_conditions.count(key.parent) != 0;
                    })) {
                    m_conditions[table] = ConditionFor(table);
                    grew = true;
                }
            }
        }
    }

    /// Every table but the root's, with its condition.
    std::vector<std::pair<QString, QString>> Tables() const
    {
        std::vector<std::pair<QString, QString>> tables;
        for (const auto& [table, condition] : m_conditions) {
            if (table != m_root)
                tables.emplace_back(table, condition);
        }
        return tables;
    }

private:
    QString ConditionFor(const QString& table) const
    {
        QStringList ways;
        for (const ForeignKey& key : m_keys.at(table)) {
            const auto parent = m_conditions.find(key.parent);
            if (parent == m_conditions.end())
                continue;
            ways << QString("%1 IN (SELECT %2 FROM %3 WHERE %4)")
                        .arg(Columns(key.from, table), Columns(key.to), Quoted(key.parent), parent->second);
        }
        return '(' + ways.join(" OR ") + ')';
    }

    QString m_root;
    std::map<QString, std::vector<ForeignKey>> m_keys;
    std::map<QString, QString> m_conditions;
};

/// Whether every table that can hold things of the row of `root` holds, for that row, only rows that were
/// made under the key. A table that has no key of its own holds nothing that a client's work made.
bool HoldsOnlyWhatWasMadeUnder(const QString& root, const QString& id, const QString& key)
{
    for (const auto& [table, condition] : Holdings(root).Tables()) {
        QString statement = QString("SELECT 1 FROM %1 WHERE %2").arg(Quoted(table), condition);
        std::vector<sql::Value> values(std::size_t(condition.count('?')), sql::Value(id));
        if (HasColumn(table, "made_key")) {
            statement += " AND (made_key IS NULL OR made_key <> ?)";
            values.emplace_back(key);
        }
        if (sql::First(statement + " LIMIT 1", values))
            return false;
    }
    return true;
}

/// A group or a project that an earlier version's record named carries no maker and no key: nothing tells
/// that it holds only what that work made.
constexpr char EarlierCannotTell[] = "较早版本记下的分组或项目无法确认只含此次操作所建的内容";

/// The library and the settings that a save-new sent are taken back only with its own project.
bool IsMakerOf(const QString& projectId, const QString& userId)
{
    return sql::First("SELECT 1 FROM projects WHERE id = ? AND maker = ? AND owner = ?", {projectId, userId, userId})
        .has_value();
}

} // namespace

TakeBack GiveBackGrant(const Made& made, const QString& userId, const QStringList&)
{
    if (IsKey(made))
        sql::Execute("DELETE FROM permissions WHERE grant_token = ? AND dataset = ? AND user = ?",
                     {made.key, made.datasetId, userId});
    return {};
}

/// Only what nobody can have relied on goes: a work unit without a version that nobody edits.
TakeBack RemoveMadeWorkUnit(const Made& made, const QString& userId, const QStringList& ownGrants)
{
    const auto unit = FindMade("SELECT id, owner FROM datasets WHERE made_key = ? AND project = ?",
                               "SELECT id, owner FROM datasets WHERE id = ? AND project = ?", made);
    if (!unit)
        return {};
    const QString id = unit->Text("id");
    RequireProject(made.projectId, userId, Access::Write);
    if (unit->Text("owner") != userId)
        return Dropped("工作单元已属于他人");
    if (sql::First("SELECT 1 FROM versions WHERE dataset = ?", {id}))
        return Dropped("工作单元中已有保存的版本");
    if (IsHeldByOthers(id, ownGrants))
        return Kept();
    // Nothing of others hangs from it either: an issue, a file's relation, a tie or a grant of its own steps
    // that stayed.
    if (!HoldsOnlyWhatWasMadeUnder("datasets", id, made.key))
        return Dropped("工作单元中已有他人的内容");
    sql::Execute("DELETE FROM datasets WHERE id = ?", {id});
    return {};
}

/// A tie of a work unit that holds a version is somebody's now; one that a colleague edits, after a release
/// or a takeover, may still go once they close it.
TakeBack UnbindMadeTie(const Made& made, const QString& userId, const QStringList& ownGrants)
{
    if (!IsKey(made))
        return {};
    const auto tie = sql::First(R"(SELECT d.owner FROM dataset_buildings t JOIN datasets d ON d.id = t.dataset
            WHERE t.token = ? AND t.dataset = ? AND t.building = ? AND d.project = ?)",
                                {made.key, made.datasetId, made.buildingId, made.projectId});
    if (!tie)
        return {};
    RequireProject(made.projectId, userId, Access::Write);
    if (tie->Text("owner") != userId)
        return Dropped("工作单元已属于他人");
    if (sql::First("SELECT 1 FROM versions WHERE dataset = ?", {made.datasetId}))
        return Dropped("工作单元中已有保存的版本");
    if (IsHeldByOthers(made.datasetId, ownGrants))
        return Kept();
    sql::Execute("DELETE FROM dataset_buildings WHERE token = ? AND dataset = ? AND building = ?",
                 {made.key, made.datasetId, made.buildingId});
    return {};
}

/// A set that is no longer the latest, or that a work unit of the building may have taken up into a stored
/// version, is somebody else's now, and stays. One that a colleague has open may still go once they close.
TakeBack TakeBackMadeSet(const Made& made, const QString& userId, const QStringList& ownGrants)
{
    if (!IsKey(made))
        return {};
    const char* const statement = made.isEarlier ? R"(SELECT i.* FROM items i JOIN buildings b ON b.id = i.building
            WHERE i.serial = ? AND i.building = ? AND i.type = ? AND b.project = ?)"
                                                 : R"(SELECT i.* FROM items i JOIN buildings b ON b.id = i.building
            WHERE i.made_key = ? AND i.building = ? AND i.type = ? AND b.project = ?)";
    const auto set = sql::First(statement, {made.key, made.buildingId, made.type, made.projectId});
    if (!set || (made.type != ConfigType::LevelSet && made.type != ConfigType::GridSet))
        return {};
    RequireProject(made.projectId, userId, Access::Write);
    if (set->Text("author") != userId)
        return Dropped("标高或轴网已属于他人");
    if (sql::First("SELECT 1 FROM items WHERE building = ? AND type = ? AND version > ?",
                   {made.buildingId, made.type, set->Int("version")}))
        return Dropped("之后已有他人上传了新的标高或轴网");
    // A work unit of any building may refer to the set and store a version that relies on it.
    if (IsSetTakenUp(*set) || sql::First(R"(SELECT 1 FROM datasets d JOIN versions v ON v.dataset = d.id
            JOIN contents c ON c.id = v.content WHERE d.project = ? AND c.serial > ?)",
                                         {made.projectId, set->Int64("serial")}))
        return Dropped("项目中的工作单元已保存了可能用到它们的版本");
    for (const sql::Row& unit :
         sql::All("SELECT dataset FROM dataset_buildings WHERE building = ?", {made.buildingId})) {
        if (IsHeldByOthers(unit.Text("dataset"), ownGrants))
            return Kept();
    }
    sql::Execute("DELETE FROM items WHERE building = ? AND type = ? AND version = ?",
                 {made.buildingId, made.type, set->Int("version")});
    return {};
}

/// The component library that a save-new sent to its project; a component that another version joined
/// since is somebody's.
TakeBack RemoveMadeComponents(const Made& made, const QString& userId, const QStringList&)
{
    if (!IsKey(made) || made.isEarlier ||
        !sql::First("SELECT 1 FROM components WHERE made_key = ? AND project = ?", {made.key, made.projectId}))
        return {};
    RequireProject(made.projectId, userId, Access::Write);
    if (!IsMakerOf(made.projectId, userId))
        return Dropped("项目已属于他人");
    if (sql::First(R"(SELECT 1 FROM components c WHERE project = ? AND (made_key IS NULL OR made_key <> ?)
            AND id IN (SELECT id FROM components WHERE made_key = ? AND project = ?))",
                   {made.projectId, made.key, made.key, made.projectId}))
        return Dropped("项目构件库已被他人修改");
    sql::Execute("DELETE FROM components WHERE made_key = ? AND project = ?", {made.key, made.projectId});
    return {};
}

/// The settings that a save-new sent to its project, while nobody sent newer ones.
TakeBack RemoveMadeSettings(const Made& made, const QString& userId, const QStringList&)
{
    const auto settings =
        !IsKey(made) || made.isEarlier
            ? std::nullopt
            : sql::First("SELECT version FROM settings WHERE made_key = ? AND project = ?", {made.key, made.projectId});
    if (!settings)
        return {};
    RequireProject(made.projectId, userId, Access::Write);
    if (!IsMakerOf(made.projectId, userId))
        return Dropped("项目已属于他人");
    if (sql::First("SELECT 1 FROM settings WHERE project = ? AND version > ?",
                   {made.projectId, settings->Int("version")}))
        return Dropped("之后已有他人上传了新的软件配置");
    sql::Execute("DELETE FROM settings WHERE made_key = ? AND project = ?", {made.key, made.projectId});
    return {};
}

TakeBack RemoveMadeTeam(const Made& made, const QString& userId, const QStringList&)
{
    const auto team = FindMade("SELECT id, maker FROM teams WHERE made_key = ? AND project = ?",
                               "SELECT id, '' AS maker FROM teams WHERE id = ? AND project = ?", made);
    if (!team)
        return {};
    RequireProject(made.projectId, userId, Access::Write);
    if (made.isEarlier)
        return Dropped(EarlierCannotTell);
    if (team->Text("maker") != userId)
        return Dropped("分组已属于他人");
    if (sql::First("SELECT 1 FROM datasets WHERE team = ?", {team->Text("id")}))
        return Dropped("分组中已有工作单元");
    sql::Execute("DELETE FROM teams WHERE id = ?", {team->Text("id")});
    return {};
}

/// A project goes only while it is the user's own, made by them, and every table that can hold a project's
/// things holds nothing of it but what the work made.
TakeBack RemoveMadeProject(const Made& made, const QString& userId, const QStringList&)
{
    const auto project = FindMade("SELECT id, owner, maker FROM projects WHERE made_key = ? AND id = ?",
                                  "SELECT id, owner, owner AS maker FROM projects WHERE id = ? AND id = ?", made);
    if (!project)
        return {};
    if (project->Text("owner") != userId || project->Text("maker") != userId)
        return Dropped("项目已属于他人");
    RequireProject(made.projectId, userId, Access::Own);
    if (made.isEarlier)
        return Dropped(EarlierCannotTell);
    if (!HoldsOnlyWhatWasMadeUnder("projects", made.projectId, made.key))
        return Dropped("项目中已有他人的内容");
    RemoveProject(made.projectId, userId);
    return {};
}

bool HasStoredVersionUnder(const QString& key, const QString& userId)
{
    return !key.isEmpty() && sql::First(R"(SELECT 1 FROM versions v JOIN datasets d ON d.id = v.dataset
            JOIN contents c ON c.id = v.content WHERE d.made_key = ? AND c.owner = ?)",
                                        {key, userId});
}

bool HasVersionStoredSince(const QString& datasetId, const QStringList& keys, const QString& userId)
{
    const auto first = sql::First("SELECT MIN(serial) AS serial FROM items WHERE instr(?, ',' || made_key || ',') > 0",
                                  {GrantList(keys)});
    if (!first || first->Text("serial").isEmpty())
        return false;
    return sql::First(R"(SELECT 1 FROM versions v JOIN contents c ON c.id = v.content
            WHERE v.dataset = ? AND c.serial > ? AND c.owner = ?)",
                      {datasetId, first->Int64("serial"), userId})
        .has_value();
}

QString WorkUnitUnder(const QString& key)
{
    const auto unit = key.isEmpty() ? std::nullopt : sql::First("SELECT id FROM datasets WHERE made_key = ?", {key});
    return unit ? unit->Text("id") : QString();
}

} // namespace rox::store
