#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "ProjectConfig/BuildingList.h"
#include "VeskGuard.h"

#include <tund/IDocument.h>
#include <vesk/CollaborationProjectMapping.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {
namespace {

using Project = rox::ICollaborationProject;
using Result = ProjectItemUpdateResult;

/// A building of no valid type when the text does not parse.
CollaborationBuildingConfig ParseBuilding(const rox::ProjectItemConfig& item)
{
    CollaborationBuildingConfig building;
    if (!WriteParseProjectConfigUtils::ParseBuilding(item.content, building))
        VESK_WARN("fail to ParseBuilding");
    return building;
}

bool DeleteCoordinatesOfRemovedBuildings(CollaborationProjectMapping& mapping, const BuildingList& buildings)
{
    tund::IDocument* document = mapping.GetDocument();
    std::vector<tund::ElementId> ids;
    for (const ProjectCoordinateMappingItem* item : mapping.GetCoordinateItems()) {
        if (buildings.Find(item->GetHostBuildingId()))
            continue;
        yel::ICoordinate* coordinate = yel::ICoordinate::Get(document, item->GetLocalElementId());
        VESK_CHECK(coordinate, "pElement is null", return false);
        ProjectConfigUtils::AllowDeletion(*coordinate);
        ids.push_back(coordinate->GetElementId());
    }

    std::wstring reason;
    VESK_CHECK(document->DeleteElements(ids, &reason), L"fail to DeleteElements: " + reason, return false);
    return true;
}

bool PlaceBuildingOnSite(const Project* project, CollaborationProjectMapping& mapping,
                         const rox::ProjectItemConfig& building, const std::wstring& name)
{
    const auto gridSet = ProjectConfigUtils::FetchLatestGridConfigs(project, building.id);
    const auto coordinate = ProjectConfigUtils::FetchLatestCoordinateConfig(project, building.id);
    VESK_CHECK(coordinate, "opLatestCoordConfig is null", return false);

    tund::IDocument* document = mapping.GetDocument();
    const CollaborationGridConfigSet* grids = gridSet ? &*gridSet : nullptr;
    const ProjectCoordinateMappingItem::Versions versions{
        building.version, grids ? grids->GetVersion() : ProjectCoordinateMappingItem::NoGridSet,
        coordinate->GetVersion()};

    if (ProjectMappingItem* mapped = mapping.GetProjectMappingItemFW(coordinate->GetId())) {
        auto* item = dynamic_cast<ProjectCoordinateMappingItem*>(mapped);
        VESK_CHECK(item, "pCoordMappingItem is null", return false);
        item->SetVersions(versions);
        return ProjectConfigUtils::UpdateProjectCoordinate(document, item->GetLocalElementId(), name, *coordinate,
                                                           grids) != Result::Failed;
    }

    constexpr auto type = yel::CoordinateType::BuildingOnSite;
    const tund::ElementId id = ProjectConfigUtils::CreateProjectCoordinate(document, type, name, *coordinate, grids);
    auto item = std::make_unique<ProjectCoordinateMappingItem>(building.id, versions, type, coordinate->GetId(), id);
    VESK_CHECK(mapping.AddProjectMappingItem(std::move(item)), "fail to mapping coord", return false);
    return true;
}

} // namespace

Result CollaborationCommandUtils::LoadProjectCoordinateConfigs(const Project* project, tund::IDocument* document)
{
    VESK_CHECK(document, "pDoc为空", return Result::Failed);
    VESK_CHECK(project, "pProject为空", return Result::Failed);
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(document);
    VESK_CHECK(configs, "pProjectConfig is null", return Result::Failed);

    auto latest = ProjectConfigUtils::FetchLatestCoordinateConfig(project, configs->GetHostBuildingId());
    VESK_CHECK(latest, "opLatestCoordConfig is null", return Result::Failed);
    const std::optional<BuildingList> buildings = BuildingList::Fetch(*project);
    VESK_CHECK(buildings, "fail to GetLatestBuildingItems", return Result::Failed);
    configs->SetBuildingVersion(buildings->version);

    const BuildingType buildingType = configs->GetBuildingType();
    VESK_CHECK(buildingType != BuildingType::Invalid, "buildingType is invalid", return Result::Failed);
    const rox::ProjectItemConfig* building = buildings->Find(configs->GetHostBuildingId());
    VESK_CHECK(building, "未找到对应的子项", return Result::Failed);

    const auto type = buildingType == BuildingType::Site ? yel::CoordinateType::Site : yel::CoordinateType::Building;
    return configs->UpdateCoordinateConfig(ParseBuilding(*building).GetName(), std::move(*latest), type);
}

Result CollaborationCommandUtils::LoadProjectCustomCoordinate(const Project* project, tund::IDocument* document)
{
    VESK_CHECK(document, "pDoc为空", return Result::Failed);
    VESK_CHECK(project, "pProject为空", return Result::Failed);
    const std::optional<BuildingList> buildings = BuildingList::Fetch(*project);
    VESK_CHECK(buildings, "fail to GetLatestBuildingItems", return Result::Failed);

    CollaborationProjectMapping* mapping = CollaborationProjectMapping::Create(document);
    if (!DeleteCoordinatesOfRemovedBuildings(*mapping, *buildings))
        return Result::Failed;

    for (const rox::ProjectItemConfig& item : buildings->items) {
        const CollaborationBuildingConfig building = ParseBuilding(item);
        if (building.GetBuildingType() == BuildingType::Ordinary &&
            !PlaceBuildingOnSite(project, *mapping, item, building.GetName()))
            return Result::Failed;
    }
    return Result::Success;
}

} // namespace vesk
