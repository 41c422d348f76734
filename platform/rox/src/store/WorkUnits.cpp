/*
 * Keeps work units and their numbered versions in the SQL store. A unit is checked, inserted and
 * tied to its building, and then grows by versions that name their bytes by a content id. Reads
 * start from the unit's row of described_datasets, whose version number is the base for the next
 * one. Stored versions count from 1, while 0 stands for the content of the template. A check that
 * fails throws, so none of the steps after it run.
 */
#include "WorkUnits.h"

#include "Failure.h"

#include <QJsonDocument>

namespace rox::store {

sql::Row RequireDataset(const QString& datasetId)
{
    return sql::Require("工作单元", "SELECT * FROM described_datasets WHERE id = ?", {datasetId});
}

sql::Row RequireDataset(const QString& datasetId, const QString& userId, Access access)
{
    // The row has to come first, because the access is decided by the project that it names. An
    // unknown id is therefore refused before any access is looked at.
    sql::Row dataset = RequireDataset(datasetId);
    RequireProject(dataset.Text("project"), userId, access);
    return dataset;
}

DatasetDescription ToDescription(const sql::Row& row)
{
    DatasetDescription description;
    // A description has two id fields, and both carry the work unit's one id.
    description.id = description.datasetId = row.Utf8("id");
    description.name = row.Wide("name");
    description.createTime = row.Int64("created");
    description.projectId = row.Wide("project");
    description.description = row.Wide("description");
    description.specialty = row.Wide("specialty");
    description.teamId = row.Wide("team");
    description.ownerId = row.Wide("owner");
    description.kind = row.Flag("published") ? DatasetKind::Published : DatasetKind::Unpublished;
    description.version = row.Int("version");
    description.templateId = row.Wide("template");
    return description;
}

std::vector<DatasetDescription> ToDescriptions(const std::vector<sql::Row>& rows)
{
    std::vector<DatasetDescription> descriptions;
    std::transform(rows.begin(), rows.end(), std::back_inserter(descriptions), ToDescription);
    return descriptions;
}

void CheckWorkUnit(const QString& projectId, const admin::WorkUnit& workUnit)
{
    RequireName(workUnit.name);
    // The project is part of the condition, so a team of another project is refused just like one
    // that does not exist. A team is required, while the building and the template below may be
    // left empty.
    sql::Require("分组", "SELECT 1 FROM teams WHERE id = ? AND project = ?", {workUnit.teamId, projectId});
    if (!workUnit.buildingId.isEmpty())
        RequireBuildingOf(projectId, workUnit.buildingId);
    if (!workUnit.templateId.isEmpty())
        sql::Require("样板", "SELECT 1 FROM templates WHERE id = ? AND project = ?", {workUnit.templateId, projectId});
    // The text of the specialty is compared, not the key under which Specialties() holds it.
    const auto isItsSpecialty = [&](const auto& specialty) { return ToQt(specialty.second) == workUnit.specialty; };
    if (std::none_of(Specialties().begin(), Specialties().end(), isItsSpecialty))
        Refuse(http::BadRequest, "专业不存在");
}

QString AddWorkUnit(const QString& projectId, const admin::WorkUnit& workUnit, const QString& ownerId,
                    const QString& key)
{
    CheckWorkUnit(projectId, workUnit);
    const QString id = IdOrNew(workUnit.id);
    // A row that collides with an existing one is ignored rather than inserted, and the zero
    // result becomes the conflict. An empty key is stored as NULL, which equals nothing in SQL, so
    // a search by key cannot find a unit made without one.
    if (!sql::Execute("INSERT OR IGNORE INTO datasets (id, project, team, name, description, specialty, template, "
                      "owner, created, made_key) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULLIF(?, ''))",
                      {id, projectId, workUnit.teamId, workUnit.name, workUnit.description, workUnit.specialty,
                       workUnit.templateId, ownerId, Now(), key}))
        Refuse(http::Conflict, "工作单元已存在");
    // No key is passed on, so this tie gets a token of its own, and `key` finds the unit alone.
    if (!workUnit.buildingId.isEmpty())
        AssociateBuilding(id, workUnit.buildingId);
    return id;
}

QString AssociateBuilding(const QString& datasetId, const QString& buildingId, const QString& key)
{
    const QString token = key.isEmpty() ? NewId() : key;
    // A tie that exists already keeps its old token. The empty answer tells the caller that this
    // call made nothing.
    return sql::Execute("INSERT OR IGNORE INTO dataset_buildings (dataset, building, token) VALUES (?, ?, ?)",
                        {datasetId, buildingId, token})
               ? token
               : QString();
}

QStringList GetBuildingIds(const QString& datasetId)
{
    QStringList ids;
    for (const auto& row : sql::All("SELECT * FROM dataset_buildings WHERE dataset = ? ORDER BY rowid", {datasetId}))
        ids << row.Text("building");
    return ids;
}

StoredVersion ReadVersion(const sql::Row& dataset, int version)
{
    // Version 0 has no row in versions, so its content is that of the template. Without a template
    // the search finds nothing, and the result is empty instead of a failure.
    if (version == 0) {
        const auto item = sql::First("SELECT content FROM templates WHERE id = ?", {dataset.Text("template")});
        return item ? StoredVersion{item->Text("content"), {0, ReadContent(item->Text("content"))}} : StoredVersion{};
    }
    const sql::Row row = sql::Require("工作单元的此版本", "SELECT * FROM versions WHERE dataset = ? AND version = ?",
                                      {dataset.Text("id"), version});
    const QString contentId = row.Text("content");
    return {contentId, {version, ReadContent(contentId), ToReferences(row.Bytes("config_references"))}};
}

int AddVersion(const QString& datasetId, const NewContent& content, const DatasetUpload& upload,
               const QString& authorId, const QString& appVersion)
{
    QJsonArray linkViews;
    for (const std::wstring& name : upload.linkViewNames)
        linkViews << ToQt(name);

    // A new unit stands at 0 and gets version 1; one at 3 gets 4. The reading and the insert
    // belong in one transaction, or two writers could arrive at the same number.
    const int version = RequireDataset(datasetId).Int("version") + 1;
    sql::Execute("INSERT INTO versions (dataset, version, content, published, mvd_option, note, config_references, "
                 "link_views, element_filter, app_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {datasetId, version, content.Enter(authorId), upload.publish, upload.mvdOption, upload.note,
                  QString(ToJson(upload.references)), QString(QJsonDocument(linkViews).toJson(QJsonDocument::Compact)),
                  upload.elementFilter, appVersion});
    return version;
}

// ToReferences reads these same four names, and the type is stored as its number. Renaming a field
// or renumbering ConfigType would change what versions already stored mean.
QByteArray ToJson(const std::vector<ConfigReference>& references)
{
    QJsonArray list;
    for (const ConfigReference& reference : references)
        list << QJsonObject{{"type", int(reference.type)},
                            {"building", ToQt(reference.hostBuildingId)},
                            {"id", ToQt(reference.configId)},
                            {"version", reference.version}};
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// Nothing is refused here: text that is no JSON array gives an empty list, and a missing field
// becomes 0 or an empty string.
std::vector<ConfigReference> ToReferences(const QByteArray& json)
{
    std::vector<ConfigReference> references;
    for (const QJsonValue item : QJsonDocument::fromJson(json).array())
        references.push_back({ConfigType(item["type"].toInt()), item["building"].toString().toStdWString(),
                              item["id"].toString().toStdWString(), item["version"].toInt()});
    return references;
}

} // namespace rox::store
