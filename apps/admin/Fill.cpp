/*
 * Copies the demo folder's JSON records into the store through the rox::admin functions. FillStore
 * adds the accounts and then one project per file, and AddProject works down from the project to
 * its members, teams, buildings, work units, folders, fonts and components. The ids that the store
 * returns for projects, work units and folders are the ones handed on to what lies beneath them.
 * The order follows the references between records, so moving a step can leave a later one without
 * what it names.
 */
#include "Fill.h"

#include "DemoContent.h"

#include <QJsonArray>

using namespace rox;

namespace {

QString Text(const QJsonObject& record, const char* key)
{
    return record[key].toString();
}

// A missing value, or one that is no object, gives an empty text rather than "{}" or "null".
QString Compact(const QJsonValue& object)
{
    return object.isObject() ? QJsonDocument(object.toObject()).toJson(QJsonDocument::Compact) : QString();
}

void AddUser(const QJsonObject& record)
{
    admin::User user{Text(record, "id"), Text(record, "account"), Text(record, "name")};
    user.type = AccountType(record["type"].toInt());
    user.rights = record["rights"].toVariant().toStringList();
    // The fallback is the value that User starts with, so a record without a limit keeps that
    // default.
    user.projectLimit = record["projectLimit"].toInt(user.projectLimit);
    admin::AddUser(user, Text(record, "password"));
}

void AddBuilding(const DemoFolder& demo, const QString& projectId, const QJsonObject& record)
{
    // May be absent: its members then read as 0, which places the building at the origin without
    // rotation.
    const QJsonValue place = record["coordinate"];
    admin::AddBuilding(projectId,
                       {Text(record, "id"), Text(record, "name"), record["type"].toInt(), place["eastWest"].toDouble(),
                        place["northSouth"].toDouble(), place["elevation"].toDouble(), place["angle"].toDouble()});
    // Takes the building's id from the record, not from AddBuilding's result, so a record with
    // levels or grids has to state its id.
    PutBuildingConfigs(demo, record);
}

void AddWorkUnit(const DemoFolder& demo, const QJsonObject& record)
{
    const QString id =
        admin::AddWorkUnit({Text(record, "id"), Text(record, "name"), Text(record, "team"), Text(record, "owner"),
                            Text(record, "building"), Text(record, "specialty"), Text(record, "description")});
    // Versions are stored in the order of the array, so the oldest has to be listed first.
    for (const QJsonObject& versionRecord : Records(record["versions"])) {
        admin::Version version;
        // Has to be set before FillVersionContent, which reads it to decide whether the version
        // needs an element filter.
        version.publish = versionRecord["published"].toBool();
        version.note = Text(versionRecord, "note").toStdWString();
        version.appVersion = Text(versionRecord, "appVersion");
        FillVersionContent(demo, record, versionRecord, version);
        admin::PutVersion(id, version);
    }
}

void AddFolder(const DemoFolder& demo, const QString& projectId, const QJsonObject& record)
{
    const QString folderId = admin::AddFolder(projectId, Text(record, "name"), Text(record, "id"));
    for (const QJsonObject& fileRecord : Records(record["files"])) {
        // Each entry puts the file again under the same name and id, with other bytes. Relations
        // attach to the version that this PutFile returned, so an entry's "related" list applies
        // to that entry alone.
        for (const QJsonObject& version : Records(fileRecord["versions"])) {
            const admin::File file = admin::PutFile(folderId, Text(fileRecord, "name"),
                                                    demo.Read(Text(version, "path")), Text(fileRecord, "id"));
            for (const QJsonObject& related : Records(version["related"]))
                admin::RelateFile(file.id, file.version, Text(related, "workUnit"), related["version"].toInt());
        }
    }
}

void AddComponent(const QString& projectId, const QJsonObject& record)
{
    // PutComponent's record takes wide strings, except for the content, which goes in as compact
    // JSON.
    const auto wide = [&](const char* key) { return Text(record, key).toStdWString(); };
    admin::PutComponent(projectId, {wide("id"), wide("publicId"), record["version"].toInt(), wide("name"),
                                    wide("category"), Compact(record["content"]).toStdString()});
}

void AddProject(const DemoFolder& demo, const QJsonObject& project)
{
    const QString id = admin::AddProject(
        {Text(project, "id"), Text(project, "name"), Text(project, "owner"), project["sample"].toBool()});
    for (const QJsonObject& member : Records(project["members"]))
        admin::SetMember(id, Text(member, "account"), member["rights"].toVariant().toStringList());
    for (const QJsonObject& team : Records(project["teams"]))
        admin::AddTeam(id, {Text(team, "id"), Text(team, "name")});
    for (const QJsonObject& building : Records(project["buildings"]))
        AddBuilding(demo, id, building);
    // Needs the buildings to be complete: filling a version reads the building's configurations
    // from the store and records the versions it found.
    for (const QJsonObject& workUnit : Records(project["workUnits"]))
        AddWorkUnit(demo, workUnit);
    // Comes after the work units, because a file's relations name a work unit and one of its
    // versions.
    for (const QJsonObject& folder : Records(project["folders"]))
        AddFolder(demo, id, folder);
    for (const QJsonObject& font : Records(project["fonts"]))
        admin::PutFont(id, Text(font, "name"), demo.Read(Text(font, "path")));
    for (const QJsonObject& component : Records(project["components"]))
        AddComponent(id, component);
}

} // namespace

void FillStore(const DemoFolder& demo)
{
    // The demo files are also read inside the atomic step, so an unreadable document in the last
    // project undoes the accounts and projects before it.
    admin::Atomically([&] {
        // Accounts go first, since projects name their owner and members.
        for (const QJsonObject& account : Records(demo.ReadJson("accounts.json").array()))
            AddUser(account);
        for (const QString& path : demo.ListJson("projects"))
            AddProject(demo, demo.ReadJson(path).object());
    });
}
