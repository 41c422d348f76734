/*
 * Applies a coordinate config to the document's coordinate element and records in the project
 * mapping which versions it was made from. UpdateCoordinateConfig drives the work: it finds the
 * element through the earlier mapping item, updates it or creates a new one, replaces the item,
 * and last of all stores the config in m_coordinate. The ProjectConfigUtils functions below it
 * handle the element alone and know nothing of the mapping.
 */
#include <vesk/ProjectConfigUtils.h>

#include "Protection.h"

#include <vesk/CollaborationProjectMapping.h>

#include <tund/IDocument.h>

namespace vesk {
namespace {

// Without a grid set the outline is empty, and setting it clears the one the element had.
std::vector<std::vector<tund::Vector3d>> OutlineOf(const CollaborationGridConfigSet* grids)
{
    std::vector<std::vector<tund::Vector3d>> outline;
    if (grids) {
        for (const CollaborationGridConfig& grid : grids->GetGridConfigs())
            outline.push_back(yel::IGridNew::Trace(grid.ends, grid.sagitta));
    }
    return outline;
}

// Passes over items of type BuildingOnSite, so these are neither reused nor deleted by
// UpdateCoordinateConfig. The first of the remaining items is taken.
const ProjectCoordinateMappingItem* FindOwnItem(const CollaborationProjectMapping& mapping)
{
    for (const ProjectCoordinateMappingItem* item : mapping.GetCoordinateItems()) {
        if (item->GetCoordinateType() != yel::CoordinateType::BuildingOnSite)
            return item;
    }
    return nullptr;
}

} // namespace

ProjectItemUpdateResult ICollaborationProjectConfigs::UpdateCoordinateConfig(const std::wstring& buildingName,
                                                                             CollaborationCoordinateConfig latest,
                                                                             yel::CoordinateType type)
{
    // Checked before anything is touched, because the mapping item below needs the building's id
    // and version.
    if (!m_building)
        return ProjectItemUpdateResult::Failed;

    tund::IDocument* document = GetDocument();
    CollaborationProjectMapping* mapping = CollaborationProjectMapping::Create(document);
    tund::ElementId elementId;
    if (const ProjectCoordinateMappingItem* earlier = FindOwnItem(*mapping)) {
        // The element id is read while the item still exists. The item then has to go, because
        // AddProjectMappingItem refuses a second one with the same item id; the coordinate element
        // itself is kept for the update.
        elementId = earlier->GetLocalElementId();
        document->DeleteElement(earlier->GetElementId());
    }
    // The update fails if no earlier item supplied an id or if its element is gone. Only then is a
    // new element made, so an existing one keeps its id.
    if (ProjectConfigUtils::UpdateProjectCoordinate(document, elementId, buildingName, latest, nullptr) !=
        ProjectItemUpdateResult::Success)
        elementId = ProjectConfigUtils::CreateProjectCoordinate(document, type, buildingName, latest, nullptr);

    const ProjectCoordinateMappingItem::Versions versions{
        m_building->GetVersion(), m_grids ? m_grids->GetVersion() : ProjectCoordinateMappingItem::NoGridSet,
        latest.GetVersion()};
    // Refused if the config has an empty id or another item already uses it; m_coordinate then
    // keeps its former value.
    if (!mapping->AddProjectMappingItem(std::make_unique<ProjectCoordinateMappingItem>(
            m_building->GetId(), versions, type, latest.GetId(), elementId)))
        return ProjectItemUpdateResult::Failed;

    Touch();
    // Moved from last, since the id and version of latest are read for the mapping item above.
    m_coordinate = std::move(latest);
    return ProjectItemUpdateResult::Success;
}

tund::Matrix4d ProjectConfigUtils::GetTransform(const CollaborationCoordinateConfig& coordinate)
{
    return coordinate.GetPlacement().ToTransform();
}

tund::ElementId ProjectConfigUtils::CreateProjectCoordinate(tund::IDocument* document, yel::CoordinateType type,
                                                            const std::wstring& name,
                                                            const CollaborationCoordinateConfig& coordinate,
                                                            const CollaborationGridConfigSet* grids)
{
    auto* element = document->CreateElement<yel::ICoordinate>(type);
    ForbidDeletion(*element, L"项目定位不允许删除");
    // Filling goes through the update so that new and existing elements get the same fields. The
    // type is the exception: it is given at creation, and an update does not change it.
    UpdateProjectCoordinate(document, element->GetElementId(), name, coordinate, grids);
    return element->GetElementId();
}

ProjectItemUpdateResult ProjectConfigUtils::UpdateProjectCoordinate(tund::IDocument* document, tund::ElementId id,
                                                                    const std::wstring& name,
                                                                    const CollaborationCoordinateConfig& coordinate,
                                                                    const CollaborationGridConfigSet* grids)
{
    yel::ICoordinate* element = yel::ICoordinate::Get(document, id);
    if (!element)
        return ProjectItemUpdateResult::Failed;
    element->SetName(name);
    element->SetPlacement(coordinate.GetPlacement());
    element->SetOutline(OutlineOf(grids));
    return ProjectItemUpdateResult::Success;
}

} // namespace vesk
