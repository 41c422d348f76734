#pragma once

#include <rox/ConfigType.h>
#include <rox/DatasetDescription.h>
#include <rox/ErrorCode.h>
#include <rox/IProjectFont.h>

#include <map>
#include <vector>

namespace rox {

/// The keys of ICollaborationProject::GetSpecialtyTypes.
namespace specialties {
inline constexpr int Architecture = 1;
inline constexpr int Structure = 2;
inline constexpr int Mep = 3;
} // namespace specialties

/// One version of one configuration of a building.
struct ProjectItemConfig
{
    ConfigType type = ConfigType::Building;
    std::wstring id; ///< The building's id, for every type.
    int version = 0;
    std::wstring modifier;
    std::wstring modifyTime;
    std::wstring content;
};

/// Why a configuration was not written: one of the subcodes, or else an HTTP status.
struct ItemError
{
    int code = 0;
    std::wstring message;
};

/// One version of a component of the project's library.
struct ProjectComponent
{
    std::wstring id;
    std::wstring publicId;
    int version = 0;
    std::wstring name;
    std::wstring category;
    std::string content; ///< The product's own description of it.
};

/// The project's specialty settings, in the product's own text. Version 0: it has none.
struct ProjectSettings
{
    int version = 0;
    std::string content;
};

/// A cloud project. Calls without an error argument leave their failure as the last response error.
/// The lists and maps that are passed in are replaced.
class ICollaborationProject
{
public:
    static constexpr int RightGranted = 2;

    static std::shared_ptr<ICollaborationProject> Load(const std::wstring& projectId);
    static std::shared_ptr<ICollaborationProject> Load(const std::wstring& projectId, ErrorCode& error);

    ICollaborationProject(std::wstring id, std::wstring name, bool sample);

    const std::wstring& GetProjectId() const { return m_id; }
    const std::wstring& GetProjectName() const { return m_name; }

    /// Everyone may open a sample, and nobody changes it.
    bool IsSample() const { return m_sample; }

    /// The user's rights in this project, such as "CollaborationSetting", each as RightGranted.
    bool GetUserRights(std::map<std::wstring, int>& rights) const;
    bool GetSpecialtyTypes(std::map<int, std::wstring>& types) const;

    /// A work unit at version 0, under a new id or the given one. An empty id tells of a failure.
    DatasetDescription CreateDataset(const std::wstring& name, const std::wstring& teamId,
                                     const std::wstring& specialty, const std::wstring& ownerId, ErrorCode& error);
    DatasetDescription CreateDataset(const std::string& datasetId, const std::wstring& name, const std::wstring& teamId,
                                     const std::wstring& specialty, const std::wstring& ownerId, ErrorCode& error);

    bool GetDatasetBuildingIds(const std::wstring& datasetId, std::vector<std::wstring>& buildingIds) const;
    bool AssociateDatasetBuilding(const std::wstring& datasetId, const std::wstring& buildingId);
    bool GetDatasetIdsByBuildingItemId(const std::wstring& buildingId, std::vector<std::wstring>& datasetIds) const;

    /// In the order of their creation. Only a change of a building raises the list's version.
    bool GetLatestBuildingItems(std::vector<ProjectItemConfig>& items, int& listVersion) const;
    bool CreateBuildingItem(ItemError& error, std::wstring& newId, int listVersion, const std::wstring& content);
    bool UpdateBuildingItem(ItemError& error, int listVersion, const std::wstring& id, const std::wstring& content);
    bool DeleteBuildingItem(ItemError& error, int listVersion, const std::wstring& id);

    /// False when there is none. The form with an error code tells that case, in which it stays
    /// clear, from a call that failed.
    bool GetLatestProjectItemConfig(const std::wstring& buildingId, ConfigType type, ProjectItemConfig& item) const;
    bool GetLatestProjectItemConfig(const std::wstring& buildingId, ConfigType type, ProjectItemConfig& item,
                                    ErrorCode& error) const;
    bool GetProjectItemConfig(const std::wstring& buildingId, ConfigType type, int version,
                              ProjectItemConfig& item) const;

    static constexpr int FirstConfigVersion = 1;

    /// Writes FirstConfigVersion; refused when the building has such a configuration.
    bool CreateProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type,
                                 const std::wstring& content);

    /// Writes the next version; refused unless `baseVersion` is the latest.
    bool UpdateProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type, int baseVersion,
                                 const std::wstring& content);

    /// Takes back a level or grid set that the signed-in user created and that nothing can rely on yet: it
    /// is still at its first version, and no work unit of the building has stored a version since it was
    /// made or is held by another application (subcodes::BuildingInUse). Refused otherwise, and for any
    /// other type; true when there is none.
    bool DeleteProjectItemConfig(ItemError& error, const std::wstring& buildingId, ConfigType type);

    bool GetProjectFonts(std::vector<std::shared_ptr<IProjectFont>>& fonts) const;

    /// Enters the components (id to public id) that the project lacks, at version 1.
    bool UploadComponentLibrary(const std::map<std::wstring, std::wstring>& publicIds);

    /// Every version of every component, ordered by id and then by version.
    bool GetComponents(std::vector<ProjectComponent>& components) const;

    bool GetProjectSettings(ProjectSettings& settings) const;

    /// Stores the text as the next version of the settings.
    bool UploadProjectSettings(const std::string& content);

private:
    std::wstring m_id;
    std::wstring m_name;
    bool m_sample;
};

} // namespace rox
