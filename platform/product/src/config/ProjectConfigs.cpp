/*
 * Holds what a document knows of its building: the building's own config and, as optional parts,
 * its levels, grids and coordinate. The data lives in one element per document, reached through
 * Get, GetFW or Create. LoadBuilding fills in the building and clears the other parts when it
 * changes; the sync code then supplies them through the setters. Members are changed after a call
 * to Touch, an order that new setters should keep.
 */
#include <vesk/ICollaborationProjectConfigs.h>

#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

#include <tund/Archive.h>
#include <tund/IDocument.h>

namespace vesk {
namespace {

const tund::UniIdentity ConfigsCategory{L"ProjectConfigs"};

ICollaborationProjectConfigs* Find(const tund::IDocument* document)
{
    if (!document)
        return nullptr;
    const auto found = document->GetElementsByCategory<ICollaborationProjectConfigs>(ConfigsCategory);
    return found.empty() ? nullptr : found.front();
}

} // namespace

TUND_REGISTER_ELEMENT(ICollaborationProjectConfigs);

const ICollaborationProjectConfigs* ICollaborationProjectConfigs::Get(const tund::IDocument* document)
{
    return Find(document);
}

ICollaborationProjectConfigs* ICollaborationProjectConfigs::GetFW(tund::IDocument* document)
{
    return Find(document);
}

ICollaborationProjectConfigs* ICollaborationProjectConfigs::Create(tund::IDocument* document)
{
    ICollaborationProjectConfigs* existing = Find(document);
    // Returns the element already there, so that a document does not end up with two, of which
    // Find would see only the first.
    return existing || !document ? existing : document->CreateElement<ICollaborationProjectConfigs>();
}

ICollaborationProjectConfigs::ICollaborationProjectConfigs()
    : ElementOf(ConfigsCategory)
{}

bool ICollaborationProjectConfigs::LoadBuilding(const rox::ICollaborationProject* project,
                                                const std::wstring& buildingId)
{
    rox::ProjectItemConfig item;
    CollaborationBuildingConfig parsed;
    // Fetching and parsing come before Touch, so a failure leaves the element as it was.
    if (!project || !project->GetLatestProjectItemConfig(buildingId, rox::ConfigType::Building, item) ||
        !WriteParseProjectConfigUtils::ParseBuilding(item.content, parsed))
        return false;

    Touch();
    // Levels, grids and coordinate belong to one building. Going from building A to B drops them;
    // loading A again just refreshes its name, version and other details.
    if (m_building && m_building->GetId() != item.id)
        ForgetBuilding();
    m_building.emplace(item.id, parsed.GetName(), item.version, parsed.GetBuildingType(), parsed.GetModifier(),
                       item.modifyTime);
    return true;
}

// Leaves m_building to the caller, which replaces it next. Coordinate elements are deleted, which
// has to be allowed first. Grids stay in the drawing and merely become deletable, and levels are
// not touched.
void ICollaborationProjectConfigs::ForgetBuilding()
{
    m_buildingListVersion = 0;
    m_levels.reset();
    m_grids.reset();
    m_coordinate.reset();
    for (yel::ICoordinate* coordinate : yel::ICoordinate::GetCoordinates(GetDocument())) {
        ProjectConfigUtils::AllowDeletion(*coordinate);
        GetDocument()->DeleteElement(coordinate->GetElementId());
    }
    for (yel::IGridNew* grid : yel::IGridNew::GetGrids(GetDocument()))
        ProjectConfigUtils::AllowDeletion(*grid);
}

ProjectItemUpdateResult ICollaborationProjectConfigs::SetBuildingConfig(const CollaborationBuildingConfig& building)
{
    // Accepts a first building or new data for the same one. A switch to another building has to
    // go through LoadBuilding, which also clears the dependent parts.
    if (building.GetBuildingType() == BuildingType::Invalid || (m_building && m_building->GetId() != building.GetId()))
        return ProjectItemUpdateResult::Failed;
    Touch();
    m_building = building;
    return ProjectItemUpdateResult::Success;
}

std::wstring ICollaborationProjectConfigs::GetHostBuildingId() const
{
    return m_building ? m_building->GetId() : std::wstring();
}

BuildingType ICollaborationProjectConfigs::GetBuildingType() const
{
    return m_building ? m_building->GetBuildingType() : BuildingType::Invalid;
}

tund::ElementId ICollaborationProjectConfigs::GetBuildingElementId() const
{
    // This element stands for the building, so its own id is given once a building is set.
    return m_building ? GetElementId() : tund::ElementId::InvalidID;
}

void ICollaborationProjectConfigs::SetBuildingVersion(int version)
{
    Touch();
    // Separate from the version inside m_building, and put back to 0 by ForgetBuilding.
    m_buildingListVersion = version;
}

const CollaborationLevelConfig* ICollaborationProjectConfigs::GetLevelConfigByLevelId(tund::ElementId levelId) const
{
    // Looks up by the element id in this document, not by the record id shared with the cloud.
    return m_levels ? m_levels->GetLevelConfig(levelId) : nullptr;
}

void ICollaborationProjectConfigs::SetLevelConfigSet(CollaborationLevelConfigSet levels)
{
    Touch();
    m_levels = std::move(levels);
}

void ICollaborationProjectConfigs::SetGridConfigSet(CollaborationGridConfigSet grids)
{
    Touch();
    m_grids = std::move(grids);
}

CollaborationLevelConfigSet* ICollaborationProjectConfigs::GetLevelConfigSetFW()
{
    // Called up front because the caller writes through the pointer later, out of sight of this
    // class. It runs even if the result is null. The pointer must not be kept beyond
    // ForgetBuilding, which empties the optional.
    Touch();
    return m_levels ? &*m_levels : nullptr;
}

CollaborationGridConfigSet* ICollaborationProjectConfigs::GetGridConfigSetFW()
{
    Touch();
    return m_grids ? &*m_grids : nullptr;
}

void ICollaborationProjectConfigs::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    // The order is the stored layout, with the base class first; the optional parts are passed
    // whole, so an absent one stays absent.
    archive(m_building, m_buildingListVersion, m_levels, m_grids, m_coordinate);
}

} // namespace vesk
