#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "Link/VeskCollaborationDatasetUtil.h"
#include "ProjectConfig/BuildingList.h"
#include "VeskGuard.h"

#include <vesk/CollaborationProjectMapping.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

using Project = rox::ICollaborationProject;
using rox::ConfigType;

enum class State { Current, Outdated, Unknown };

State CheckBuildingOnSite(const Project& project, const BuildingList& buildings,
                          const ProjectCoordinateMappingItem& item)
{
    const rox::ProjectItemConfig* building = buildings.Find(item.GetHostBuildingId());
    VESK_CHECK(building, "映射子项失败", return State::Unknown);
    const ProjectCoordinateMappingItem::Versions& recorded = item.GetVersions();
    if (building->version > recorded.hostBuilding)
        return State::Outdated;

    rox::ProjectItemConfig latest;
    VESK_CHECK(project.GetLatestProjectItemConfig(building->id, ConfigType::Coordinate, latest), "获取坐标失败",
               return State::Unknown);
    if (latest.version > recorded.coordinate)
        return State::Outdated;

    const bool hasGrids = project.GetLatestProjectItemConfig(building->id, ConfigType::GridSet, latest);
    return hasGrids && latest.version > recorded.gridSet ? State::Outdated : State::Current;
}

State CheckSite(const Project& project, const ICollaborationProjectConfigs& configs)
{
    const std::optional<BuildingList> buildings = BuildingList::Fetch(project);
    VESK_CHECK(buildings, "fail to GetLatestBuildingItems", return State::Unknown);
    if (configs.GetBuildingVersion() < buildings->version)
        return State::Outdated;

    const CollaborationProjectMapping* mapping = CollaborationProjectMapping::Get(configs.GetDocument());
    VESK_CHECK(mapping, "pProjectMapping is null", return State::Unknown);
    for (const ProjectCoordinateMappingItem* item : mapping->GetCoordinateItems()) {
        if (item->GetCoordinateType() == yel::CoordinateType::Site)
            continue;
        if (const State state = CheckBuildingOnSite(project, *buildings, *item); state != State::Current)
            return state;
    }
    return State::Current;
}

State CheckLinks(const Project& project, const tund::IDocument* document)
{
    const CollaborationProjectMapping* mapping = CollaborationProjectMapping::Get(document);
    VESK_CHECK(mapping, "pProjectMapping is null", return State::Unknown);

    const std::wstring& hostId = yel::DocumentStatesManager::Get()->GetWorkingDatatsetId();
    for (const LinkedWorkUnitInfo& link : CollaborationDatasetUtil::GetLinkedWorkUnits(document, hostId)) {
        const auto* item = dynamic_cast<const LinkedDatasetProjectCoordinateMappingItem*>(
            mapping->GetProjectMappingItem(link.datasetId));
        if (!item)
            continue;

        std::vector<std::wstring> buildingIds;
        project.GetDatasetBuildingIds(link.datasetId, buildingIds);
        VESK_CHECK(!buildingIds.empty(), "buildingItemIds为空", return State::Unknown);

        rox::ProjectItemConfig latest;
        VESK_CHECK(project.GetLatestProjectItemConfig(buildingIds.front(), ConfigType::Coordinate, latest),
                   "fail to GetLatestProjectItemConfig", return State::Unknown);
        if (latest.version > item->GetCoordinateVersion())
            return State::Outdated;
    }
    return State::Current;
}

} // namespace

bool CollaborationCommandUtils::GetHasNewerCoordinateState(const Project* project, const tund::IDocument* document)
{
    VESK_CHECK(project, "pProject为空", return false);
    auto status = ProjectConfigVersionStatus::UpToDate;
    ProjectConfigUtils::GetCoordinateConfigVersionStatus(document, project, status);
    VESK_CHECK(status != ProjectConfigVersionStatus::NotInitialized, "coord未初始化", return false);
    if (status == ProjectConfigVersionStatus::CloudNewer)
        return true;

    const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(document);
    VESK_CHECK(configs, "pProjectConfig为空", return false);
    State state = configs->GetBuildingType() == BuildingType::Site ? CheckSite(*project, *configs) : State::Current;
    if (state == State::Current)
        state = CheckLinks(*project, document);
    return state == State::Outdated;
}

bool CollaborationCommandUtils::GetHasUnPublishedCoordinateModification(const Project* project,
                                                                        const tund::IDocument* document)
{
    VESK_CHECK(project, "pProject为空", return false);
    VESK_CHECK(document, "pDoc为空", return false);
    const ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::Get(document);
    VESK_CHECK(configs, "pProjectConfig为空", return false);
    if (configs->GetBuildingType() != BuildingType::Site)
        return false;

    const CollaborationProjectMapping* mapping = CollaborationProjectMapping::Get(document);
    VESK_CHECK(mapping, "pProjectMapping is null", return false);
    for (const ProjectCoordinateMappingItem* item : mapping->GetCoordinateItems()) {
        if (item->GetCoordinateType() == yel::CoordinateType::Site)
            continue;

        rox::ProjectItemConfig latest;
        VESK_CHECK(project->GetLatestProjectItemConfig(item->GetHostBuildingId(), ConfigType::Coordinate, latest),
                   "fail to GetLatestProjectItemConfig", return false);
        CollaborationCoordinateConfig cloud;
        VESK_CHECK(WriteParseProjectConfigUtils::ParseCoordinate(latest.content, cloud), "fail to ParseCoordinate",
                   return false);
        const yel::ICoordinate* local = yel::ICoordinate::Get(document, item->GetLocalElementId());
        VESK_CHECK(local, "localCoord is null", return false);
        if (!cloud.GetPlacement().IsEqual(local->GetPlacement(), tund::Constants::LENGTH_EPS))
            return true;
    }
    return false;
}

} // namespace vesk
