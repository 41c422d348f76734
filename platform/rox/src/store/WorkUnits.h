#pragma once

#include "Content.h"
#include "Projects.h"

#include <QJsonArray>

/// The records of work units and their versions. The functions that write expect the caller's
/// transaction.
namespace rox::store {

/// The work unit's row of described_datasets.
sql::Row RequireDataset(const QString& datasetId);

/// The same for a user who has the access to its project.
sql::Row RequireDataset(const QString& datasetId, const QString& userId, Access access);

DatasetDescription ToDescription(const sql::Row& row);
std::vector<DatasetDescription> ToDescriptions(const std::vector<sql::Row>& rows);

/// Throws unless the team, the building and the template are the project's, and the specialty is one.
void CheckWorkUnit(const QString& projectId, const admin::WorkUnit& workUnit);

/// The record's owner account is not read.
QString AddWorkUnit(const QString& projectId, const admin::WorkUnit& workUnit, const QString& ownerId,
                    const QString& key = {});

/// Answers the token of the tie when it is new, and else nothing. The token is `key` when there is one.
QString AssociateBuilding(const QString& datasetId, const QString& buildingId, const QString& key = {});
QStringList GetBuildingIds(const QString& datasetId);

struct StoredVersion
{
    QString contentId; ///< Empty for version 0 without a template.
    DatasetContent content;
};

StoredVersion ReadVersion(const sql::Row& dataset, int version);

/// Adds the next version and answers its number. The upload's bytes are those of `content`.
int AddVersion(const QString& datasetId, const NewContent& content, const DatasetUpload& upload,
               const QString& authorId, const QString& appVersion);

QByteArray ToJson(const std::vector<ConfigReference>& references);
std::vector<ConfigReference> ToReferences(const QByteArray& json);

} // namespace rox::store
