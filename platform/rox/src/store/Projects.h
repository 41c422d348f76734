#pragma once

#include "Sql.h"

#include <rox/Admin.h>

/// The records of projects, teams, buildings and their configurations. The functions that write
/// expect the caller's transaction.
namespace rox::store {

enum class Access {
    Read,   ///< Members, and everyone in a sample.
    Write,  ///< Members, and nobody in a sample.
    Manage, ///< Members with the right "CollaborationSetting".
    Own,
};

inline constexpr char SettingRight[] = "CollaborationSetting";

bool MayAccess(const QString& projectId, const QString& userId, Access access);

/// The project's row. Throws unless it exists and the user has the access.
sql::Row RequireProject(const QString& projectId, const QString& userId, Access access);

/// Throws for a name that shows nothing, as IsBlank tells.
void RequireName(const QString& name);

const std::map<int, std::wstring>& Specialties();

/// `key`, when there is one, is what the client chose to name what a step of its owed work makes: the
/// store keeps it in each row that the call makes, and the project's owner as its maker.
QString AddProject(const QString& id, const QString& name, const QString& ownerId, bool sample,
                   const QString& key = {});

/// A user's new project: within the quota, and with the buildings that every project starts with.
QString AddUserProject(const QString& id, const QString& name, const QString& ownerId, const QString& key = {});

/// The owner's project, with everything in it; one that is gone already is no refusal. The contents that
/// nothing uses then are left to the caller.
void RemoveProject(const QString& projectId, const QString& userId);

QString AddTeam(const QString& id, const QString& projectId, const QString& name, const QString& key = {},
                const QString& makerId = {});

QString AddBuilding(const QString& id, const QString& projectId, const QString& text, const QString& modifier,
                    const QString& key = {});
QString AddPlacedBuilding(const QString& projectId, const admin::Building& building, const QString& modifier,
                          const QString& key = {});
void RemoveBuilding(const QString& buildingId);
void RequireBuildingOf(const QString& projectId, const QString& buildingId);

/// Writes the next version and answers its number. A building's own item raises the list's version.
int PutItem(const QString& buildingId, ConfigType type, const QString& text, const QString& modifier,
            const QString& authorId = {}, const QString& key = {});

/// Whether a work unit of the set's building has stored a version since the set (a row of items) was
/// stored, by the store's own order: its document may have taken the set up.
bool IsSetTakenUp(const sql::Row& set);

ProjectItemConfig ToItem(const sql::Row& row);
std::optional<ProjectItemConfig> FindLatestItem(const QString& buildingId, ConfigType type);

/// The rows of the latest items of a project, in the order of its buildings.
std::vector<sql::Row> GetLatestItemRows(const QString& projectId);
std::vector<ProjectItemConfig> GetBuildings(const QString& projectId);

std::vector<ProjectComponent> GetComponents(const QString& projectId);
ProjectSettings GetSettings(const QString& projectId);
int PutSettings(const QString& projectId, const QString& text, const QString& key = {});

} // namespace rox::store
