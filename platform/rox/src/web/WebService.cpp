/*
 * Answers the calls that the page makes by operation name. WebService::call hands the name to Run,
 * which finds it in a table, takes the user from the gate and runs the function on a Request; the
 * function checks the access it needs, works on the store and returns JSON. Operations marked as
 * writing run in one transaction together with the session check, and are committed only after
 * they return. A Failure thrown on the way becomes an error object for the page. Progress of
 * transfers goes the other way, as a forwarded signal.
 */
#include "WebObjects.h"

#include "Gate.h"
#include "Transfers.h"
#include "store/Files.h"
#include "store/WorkUnits.h"

#include <rox/ILocalCacheManager.h>

#include <QJsonDocument>

namespace rox {
namespace {

using store::Access;

// What an operation gets for one call. The user comes from the gate, never from the page's
// arguments, and the access checks below rest on that.
struct Request
{
    QString user;
    QJsonObject arguments;

    // A missing argument and one that is not a string both read as empty. Numbers and objects have
    // to be taken from `arguments` directly, as RelateFile and CreateIssue do.
    QString operator[](const char* name) const { return arguments[name].toString(); }

    /// The argument "projectId", once the user is known to have the access.
    QString Project(Access access) const
    {
        return store::RequireProject((*this)["projectId"], user, access).Text("id");
    }

    // Each call reads the row and checks the access again, so an operation that needs several
    // columns keeps the row.
    sql::Row Dataset(Access access) const { return store::RequireDataset((*this)["datasetId"], user, access); }
};

/// One object a row. `complete` adds what the statement cannot.
QJsonArray List(const std::vector<sql::Row>& rows,
                const std::function<void(QJsonObject&, const sql::Row&)>& complete = {})
{
    QJsonArray list;
    for (const sql::Row& row : rows) {
        // The object starts with the row's columns under the names the statement gives them, which
        // is why statements use aliases such as teamId. `complete` runs afterwards and can replace
        // a column as well as add one.
        QJsonObject object = row.ToJson();
        if (complete)
            complete(object, row);
        list << object;
    }
    return list;
}

QJsonArray ListBuildings(const QString& projectId)
{
    QJsonArray buildings;
    for (const ProjectItemConfig& item : store::GetBuildings(projectId)) {
        // The name and the type are not columns: they stand within the item's JSON content, which
        // is parsed for each building.
        const QJsonDocument building = QJsonDocument::fromJson(ToQt(item.content).toUtf8());
        buildings << QJsonObject{{"id", ToQt(item.id)}, {"name", building["name"]}, {"type", building["type"]}};
    }
    return buildings;
}

QJsonArray ListWorkUnits(const QString& projectId)
{
    // The outer joins keep a unit that nobody holds, with an empty holder. With inner joins it
    // would vanish from the list.
    const auto rows = sql::All(R"(SELECT d.id, d.name, description, specialty, team AS teamId, template AS templateId,
        version, IFNULL(u.name, '') AS holder FROM described_datasets d LEFT JOIN permissions p ON p.dataset = d.id
        LEFT JOIN users u ON u.id = p.user WHERE project = ? ORDER BY position)",
                               {projectId});
    return List(rows, [](QJsonObject& unit, const sql::Row& row) {
        // The page shows one building: the first by rowid, or an empty string when the unit has
        // none.
        unit["buildingId"] = store::GetBuildingIds(row.Text("id")).value(0);
        // Newest first: a unit at version 3 lists 3, 2, 1, and one without stored versions gets an
        // empty array. This is a further statement for every unit of the project.
        unit["versions"] = List(sql::All(R"(SELECT version, published, note, app_version AS appVersion, created,
            u.name AS author FROM versions JOIN contents c ON c.id = content JOIN users u ON u.id = owner
            WHERE dataset = ? ORDER BY version DESC)",
                                         {row.Text("id")}));
    });
}

QJsonArray ListFiles(const QString& projectId)
{
    // A file is tied to its project only through its folder, hence the join.
    const auto rows = sql::All(R"(SELECT f.id, f.name, folder AS folderId FROM files f JOIN folders o ON o.id = folder
        WHERE project = ? ORDER BY f.rowid)",
                               {projectId});
    return List(rows, [](QJsonObject& file, const sql::Row& row) {
        file["address"] = store::AddressOf(store::Resource::File, row.Text("id"));
        file["versions"] = List(sql::All(R"(SELECT version, size, created FROM file_versions
            JOIN contents ON id = content WHERE file = ? ORDER BY version DESC)",
                                         {row.Text("id")}));
    });
}

QJsonArray ListIssues(const QString& projectId)
{
    QJsonArray issues;
    // Written out by hand, because the names differ from the columns and the location is stored as
    // JSON text. It is parsed so that the page gets an object; text that is no object gives an
    // empty one.
    for (const sql::Row& row : store::GetIssueRows(projectId))
        issues << QJsonObject{{"id", row.Int("id")},
                              {"datasetId", row.Text("dataset")},
                              {"title", row.Text("title")},
                              {"description", row.Text("description")},
                              {"author", row.Text("author_name")},
                              {"created", row.Int64("created")},
                              {"screenshot", row.Text("screenshot")},
                              {"location", QJsonDocument::fromJson(row.Bytes("location")).object()}};
    return issues;
}

QJsonValue GetProjects(const Request& request)
{
    // Sample projects are listed for every user, others only for their members. The count is a
    // subquery, so a project without work units stays in the list with 0.
    return List(sql::All(R"(SELECT p.id, p.name, sample, u.name AS owner,
        (SELECT COUNT(*) FROM datasets WHERE project = p.id) AS workUnitCount FROM projects p
        JOIN users u ON u.id = owner WHERE sample OR p.id IN (SELECT project FROM members WHERE user = ?)
        ORDER BY p.rowid)",
                         {request.user}));
}

QJsonValue GetProject(const Request& request)
{
    // The one access check for everything below: the List functions take a project id and check
    // nobody, so they must not be called before it.
    const sql::Row project = store::RequireProject(request["projectId"], request.user, Access::Read);
    const QString id = project.Text("id");
    return QJsonObject{
        {"id", id},
        {"name", project.Text("name")},
        {"sample", project.Flag("sample")},
        {"mayManage", store::MayAccess(id, request.user, Access::Manage)},
        {"teams", List(sql::All("SELECT id, name FROM teams WHERE project = ? ORDER BY rowid", {id}))},
        {"folders", List(sql::All("SELECT id, name FROM folders WHERE project = ? ORDER BY rowid", {id}))},
        {"templates", List(sql::All(R"(SELECT t.id, name, size, created FROM templates t
            JOIN contents c ON c.id = content WHERE project = ? ORDER BY t.rowid)",
                                    {id}))},
        {"buildings", ListBuildings(id)},
        {"workUnits", ListWorkUnits(id)},
        {"files", ListFiles(id)},
        {"issues", ListIssues(id)},
    };
}

QJsonValue GetProjectIdOf(const Request& request)
{
    return request.Dataset(Access::Read).Text("project");
}

QJsonValue GetPicture(const Request& request)
{
    // The kind is checked first, because whatever is read below is labelled as a JPEG image.
    if (store::ParseAddress(request["address"]).kind != store::Resource::Picture)
        Refuse(http::NotFound, "图片不存在");
    const QByteArray bytes = store::ReadContent(store::ContentAt(request["address"], 0, request.user));
    // The bytes travel within the address itself, so the page can show the picture without a
    // request of its own; base64 makes them about a third longer.
    return QString("data:image/jpeg;base64," + bytes.toBase64());
}

QString Describe(RescueReason reason)
{
    // There is no default case, so that a compiler can warn when a new reason lacks its text. A
    // value outside the cases gives an empty string, as an unknown reason does in
    // GetRescuedCopies.
    switch (reason) {
    case RescueReason::Overtaken:
        return "云端已有更新的版本";
    case RescueReason::Taken:
        return "工作单元正在其他应用程序中编辑";
    case RescueReason::ReadOnly:
        return "工作单元是只读的";
    case RescueReason::Replaced:
        return "之后的保存没有包含这些修改";
    case RescueReason::Released:
        return "本应用程序的编辑权限已被解除";
    }
    return {};
}

/// A copy kept before copies named their reason says nothing of it.
QJsonValue GetRescuedCopies(const Request&)
{
    const ILocalCacheManager* manager = ILocalCacheManager::Get();
    QJsonArray copies;
    for (const QString& path : manager->GetRescuedCopies()) {
        const auto reason = manager->GetRescueReason(path);
        copies.append(QJsonObject{{"path", path}, {"reason", reason ? Describe(*reason) : QString()}});
    }
    return copies;
}

QJsonValue GetTransfers(const Request& request)
{
    return TransferList::Get().ToJson(request.user);
}

QJsonValue CreateProject(const Request& request)
{
    return store::AddUserProject({}, request["name"], request.user);
}

QJsonValue CreateTeam(const Request& request)
{
    // The access is checked while the arguments are made, so AddTeam does not run for a user who
    // may not write.
    return store::AddTeam({}, request.Project(Access::Write), request["name"]);
}

QJsonValue CreateFolder(const Request& request)
{
    return store::AddFolder({}, request.Project(Access::Write), request["name"]);
}

admin::WorkUnit ReadWorkUnit(const Request& request, const QString& specialty)
{
    // The values go in by position and have to follow the order of the fields in admin::WorkUnit.
    // The specialty comes from the caller, since the page's own is not read.
    return {{},        request["name"],        request["teamId"],    {}, request["buildingId"],
            specialty, request["description"], request["templateId"]};
}

QJsonValue CreateWorkUnit(const Request& request)
{
    // Units made from the page always get this specialty, whatever the arguments say.
    const QString specialty = ToQt(store::Specialties().at(specialties::Mep));
    return store::AddWorkUnit(request.Project(Access::Write), ReadWorkUnit(request, specialty), request.user);
}

/// Once a work unit has content, that was made from its template and for its building, and both stay.
QJsonValue EditWorkUnit(const Request& request)
{
    const sql::Row dataset = request.Dataset(Access::Write);
    const QString id = dataset.Text("id");
    const bool hasContent = dataset.Int("version") > 0;
    admin::WorkUnit unit = ReadWorkUnit(request, dataset.Text("specialty"));
    // The stored template replaces the page's before the check, so another choice is ignored
    // without an error once there is content.
    if (hasContent)
        unit.templateId = dataset.Text("template");
    // The UPDATE below takes the values as they are, so the name, team, template and building have
    // to be checked against the project before it.
    store::CheckWorkUnit(dataset.Text("project"), unit);

    sql::Execute("UPDATE datasets SET name = ?, team = ?, description = ?, template = ? WHERE id = ?",
                 {unit.name, unit.teamId, unit.description, unit.templateId, id});
    // A unit counts as in use once it has content or somebody holds the permission for it, even at
    // version 0.
    const bool inUse = hasContent || sql::First("SELECT 1 FROM permissions WHERE dataset = ?", {id});
    // An empty building leaves the tie as it is. A unit in use that is tied to B1 stays there when
    // B2 is asked for, but one without a building still gets B2.
    if (!unit.buildingId.isEmpty() && (!inUse || store::GetBuildingIds(id).isEmpty())) {
        // The old ties go first. Otherwise the new building would be added behind them, and
        // GetBuildingIds would still give the old one first.
        sql::Execute("DELETE FROM dataset_buildings WHERE dataset = ?", {id});
        store::AssociateBuilding(id, unit.buildingId);
    }
    return id;
}

/// The clone's first version, not yet published, shares the immutable content of the source's latest.
QJsonValue CloneWorkUnit(const Request& request)
{
    const sql::Row source = request.Dataset(Access::Write);
    // The name, the team and the building come from the request; the specialty, the description
    // and the template are the source's.
    admin::WorkUnit unit = ReadWorkUnit(request, source.Text("specialty"));
    unit.description = source.Text("description");
    unit.templateId = source.Text("template");
    const QString id = store::AddWorkUnit(source.Text("project"), unit, request.user);
    // With the source at version 5, its row is copied as version 1 of the clone, with the same
    // content id, an empty note and published off. A source at 0 has no row to select, so nothing
    // is inserted and the clone starts from the template alone.
    sql::Execute(
        R"(INSERT INTO versions (dataset, version, content, published, mvd_option, note, config_references, link_views,
            element_filter, app_version)
        SELECT ?, 1, content, 0, mvd_option, '', config_references, link_views, element_filter, app_version
        FROM versions WHERE dataset = ? AND version = ?)",
        {id, source.Text("id"), source.Int("version")});
    return id;
}

QJsonValue RelateFile(const Request& request)
{
    const sql::Row dataset = request.Dataset(Access::Write);
    // The access was checked for the work unit's project only, so the file has to belong to the
    // same one.
    if (store::RequireFile(request["fileId"]).Text("project") != dataset.Text("project"))
        Refuse(http::BadRequest, "文件不属于此工作单元的项目");
    // The file's version is read as a number, and a missing one becomes 0. The work unit's side is
    // its current version, not one that the page names.
    store::RelateFile(request["fileId"], request.arguments["version"].toInt(), dataset.Text("id"),
                      dataset.Int("version"));
    return true;
}

QJsonValue CreateIssue(const Request& request)
{
    // Naming a picture shows it to the project, which only one who may see it can do.
    if (!request["screenshot"].isEmpty())
        store::ContentAt(request["screenshot"], 0, request.user);
    return store::AddIssue({0,
                            request.Dataset(Access::Write).Text("id"),
                            request["title"],
                            request["description"],
                            {},
                            request["screenshot"],
                            request.arguments["location"].toObject()},
                           request.user);
}

QJsonValue SendFeedback(const Request& request)
{
    // Text of spaces alone counts as empty. The trimming serves the check only: what is stored is
    // the text as it was sent.
    if (request["text"].trimmed().isEmpty())
        Refuse(http::BadRequest, "反馈内容不能为空");
    sql::Execute("INSERT INTO feedback (user, text, contact, created) VALUES (?, ?, ?, ?)",
                 {request.user, request["text"], request["contact"], Now()});
    return true;
}

// One entry of the table that the page's calls are looked up in. `writes` decides whether Run
// opens a transaction and checks the session, so an operation that changes the store needs it set.
struct Operation
{
    const char* name;
    QJsonValue (*run)(const Request&);
    bool writes;
};

const Operation operations[] = {
    {"projects", GetProjects, false},           {"project", GetProject, false},
    {"projectIdOf", GetProjectIdOf, false},     {"picture", GetPicture, false},
    {"rescuedCopies", GetRescuedCopies, false}, {"createProject", CreateProject, true},
    {"createTeam", CreateTeam, true},           {"createFolder", CreateFolder, true},
    {"createWorkUnit", CreateWorkUnit, true},   {"editWorkUnit", EditWorkUnit, true},
    {"cloneWorkUnit", CloneWorkUnit, true},     {"relateFile", RelateFile, true},
    {"createIssue", CreateIssue, true},         {"sendFeedback", SendFeedback, true},
    {"transfers", GetTransfers, false},
};

QJsonValue Run(const QString& name, const QJsonObject& arguments)
{
    // The whole name has to match, case included.
    const auto operation = std::find_if(std::begin(operations), std::end(operations),
                                        [&](const Operation& candidate) { return name == candidate.name; });
    if (operation == std::end(operations))
        Refuse(http::BadRequest, "未知的请求");
    // Faults may be set, and calls counted, for each operation of the page.
    const Request request{gate::PassAsUser(("Page." + name).toUtf8().constData()), arguments};
    // A reading operation gets no transaction around its statements, and the session check below
    // is not made for it.
    if (!operation->writes)
        return operation->run(request);

    // The session is checked within the transaction that does the writing, so both see the same
    // state. An exception from the check or the operation skips Commit.
    sql::Transaction transaction;
    gate::RequireSessionOf(request.user);
    const QJsonValue result = operation->run(request);
    transaction.Commit();
    return result;
}

} // namespace

WebService::WebService(QObject* parent)
    : QObject(parent)
{
    // Signal to signal: each progress report goes on to the page unchanged, and Qt ends the
    // connection when this object is destroyed.
    connect(&TransferList::Get(), &TransferList::Changed, this, &WebService::transfersChanged);
}

// A failure here is the page's own, and does not become the client's last response error.
QJsonObject WebService::call(const QString& operation, const QJsonObject& arguments)
{
    try {
        return {{"data", Run(operation, arguments)}};
    } catch (const Failure& failure) {
        // The flag lets the page tell an ended session from any other refusal without reading the
        // text.
        return {{"error", ToQt(failure.error.GetErrorMessage())},
                {"sessionExpired", failure.error.GetValue() == errors::SessionInvalid}};
    }
}

} // namespace rox
