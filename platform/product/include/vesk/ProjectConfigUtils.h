#pragma once

#include <vesk/ICollaborationProjectConfigs.h>

#include <rox/ICollaborationProject.h>

namespace vesk {

enum class ProjectConfigVersionStatus { NotInitialized = 0, UpToDate = 1, CloudNewer = 2, NotInCloud = 3 };

/// Fetches a building's configuration from the cloud and compares it with a document.
namespace ProjectConfigUtils {

/// Null for a document that is no work unit, and when the cloud cannot be asked.
std::shared_ptr<rox::ICollaborationProject> GetCurColloborationProject(const tund::IDocument* document);

/// NotInCloud wins over NotInitialized. False, with the status untouched, when the document has no
/// building or the cloud cannot be asked.
bool GetLevelConfigVersionStatus(const tund::IDocument* document, const rox::ICollaborationProject* project,
                                 ProjectConfigVersionStatus& status);
bool GetGridConfigVersionStatus(const tund::IDocument* document, const rox::ICollaborationProject* project,
                                ProjectConfigVersionStatus& status);
bool GetCoordinateConfigVersionStatus(const tund::IDocument* document, const rox::ICollaborationProject* project,
                                      ProjectConfigVersionStatus& status);

/// Nothing when the cloud has none, cannot be asked or holds a text that does not parse. `absent`
/// tells the first case from the others.
std::optional<CollaborationLevelConfigSet> FetchLatestLevelConfigSet(const rox::ICollaborationProject* project,
                                                                     const std::wstring& buildingId);
std::optional<CollaborationGridConfigSet> FetchLatestGridConfigs(const rox::ICollaborationProject* project,
                                                                 const std::wstring& buildingId,
                                                                 bool* absent = nullptr);
std::optional<CollaborationCoordinateConfig> FetchLatestCoordinateConfig(const rox::ICollaborationProject* project,
                                                                         const std::wstring& buildingId);

inline constexpr int NoVersion = -1;

/// NoVersion when the cloud has none or cannot be asked.
int GetLatestProjectItemConfigVersion(const rox::ICollaborationProject* project, const std::wstring& buildingId,
                                      rox::ConfigType type);
int GetLatestLevelConfigSetVersion(const rox::ICollaborationProject* project, const std::wstring& buildingId);
bool IsRemoteLevelConfigInitialized(const std::wstring& buildingId, const rox::ICollaborationProject* project);

// Levels

/// Makes the set list the document's storey levels, of every discipline. Recorded ones keep their ids.
void WriteProjectLevelsIntoConfig(const tund::IDocument* document, CollaborationLevelConfigSet& levels);

/// Whether a storey level was added, deleted, renamed or moved since the set was stored.
bool GetUnpublishedProjectLevelChanges(const tund::IDocument* document, const CollaborationLevelConfigSet& levels);

/// The levels of the local records that the latest set lacks. They may be gone already.
std::vector<tund::ElementId> GetToBeDeletedLevelIds(const CollaborationLevelConfigSet& local,
                                                    const CollaborationLevelConfigSet& latest);

/// Gives the level a name that no other has, which frees its old one.
void RenameExistOldLevel(yel::ILevel& level);

// Grids

/// Makes the set list the document's grids, which as project grids refuse deletion from now on.
void UpdateGridConfigSet(tund::IDocument* document, CollaborationGridConfigSet& grids);

/// Whether a grid was added, deleted, renamed or moved since the set was stored; drawing one longer is
/// no change. Without a set, grids are the work unit's own business.
bool GetIsLocalGridsModified(const tund::IDocument* document, const ICollaborationProjectConfigs& configs);

// Coordinates

/// From building to world coordinates.
tund::Matrix4d GetTransform(const CollaborationCoordinateConfig& coordinate);

/// A coordinate element that refuses deletion. `grids` may be null.
tund::ElementId CreateProjectCoordinate(tund::IDocument* document, yel::CoordinateType type, const std::wstring& name,
                                        const CollaborationCoordinateConfig& coordinate,
                                        const CollaborationGridConfigSet* grids);

/// Failed when the id names no coordinate element.
ProjectItemUpdateResult UpdateProjectCoordinate(tund::IDocument* document, tund::ElementId id, const std::wstring& name,
                                                const CollaborationCoordinateConfig& coordinate,
                                                const CollaborationGridConfigSet* grids);

/// Lets a project grid or a coordinate element be deleted.
void AllowDeletion(tund::IGenericElement& element);

} // namespace ProjectConfigUtils
} // namespace vesk
