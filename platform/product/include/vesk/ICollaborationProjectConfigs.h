#pragma once

#include <vesk/CollaborationBuildingConfig.h>
#include <vesk/CollaborationCoordinateConfig.h>
#include <vesk/CollaborationGridConfigSet.h>
#include <vesk/CollaborationLevelConfigSet.h>
#include <yel/ICoordinate.h>

namespace rox {
class ICollaborationProject;
}

namespace vesk {

/// The element in which a work unit records its building, and the versions of the building's levels,
/// grids and coordinate that it was brought up to. A configuration that was never loaded is null.
class ICollaborationProjectConfigs : public tund::ElementOf<ICollaborationProjectConfigs>
{
public:
    static constexpr char ClassName[] = "ProjectConfigs";

    /// Null when the document has none.
    static const ICollaborationProjectConfigs* Get(const tund::IDocument* document);
    static ICollaborationProjectConfigs* GetFW(tund::IDocument* document);

    /// The document's one element, made if it is missing.
    static ICollaborationProjectConfigs* Create(tund::IDocument* document);

    ICollaborationProjectConfigs();

    /// Takes the building's latest record. What was loaded for another building is forgotten.
    bool LoadBuilding(const rox::ICollaborationProject* project, const std::wstring& buildingId);

    /// Refuses a record of another building than the present one, and one of no valid type.
    ProjectItemUpdateResult SetBuildingConfig(const CollaborationBuildingConfig& building);
    const CollaborationBuildingConfig* GetBuildingConfig() const { return OrNull(m_building); }

    /// Empty, Invalid and invalid until a building is loaded.
    std::wstring GetHostBuildingId() const;
    BuildingType GetBuildingType() const;
    tund::ElementId GetBuildingElementId() const;

    /// The version of the project's list of buildings.
    int GetBuildingVersion() const { return m_buildingListVersion; }
    void SetBuildingVersion(int version);

    const CollaborationLevelConfigSet* GetLevelConfigSet() const { return OrNull(m_levels); }
    const CollaborationLevelConfig* GetLevelConfigByLevelId(tund::ElementId levelId) const;
    void SetLevelConfigSet(CollaborationLevelConfigSet levels);

    const CollaborationGridConfigSet* GetGridConfigSet() const { return OrNull(m_grids); }
    void SetGridConfigSet(CollaborationGridConfigSet grids);

    /// For changes within the transaction that is open when they are called.
    CollaborationLevelConfigSet* GetLevelConfigSetFW();
    CollaborationGridConfigSet* GetGridConfigSetFW();

    const CollaborationCoordinateConfig* GetCoordinateConfig() const { return OrNull(m_coordinate); }

    /// These match by record id: they create what is missing, rename and move the rest, and store the
    /// set. Deleting what the set no longer has is left to the caller.
    ProjectItemUpdateResult UpdateLevelConfigs(CollaborationLevelConfigSet latest);
    ProjectItemUpdateResult UpdateGridConfigs(CollaborationGridConfigSet latest);

    /// Creates or moves the document's own coordinate element, and keeps its one mapping item.
    ProjectItemUpdateResult UpdateCoordinateConfig(const std::wstring& buildingName,
                                                   CollaborationCoordinateConfig latest, yel::CoordinateType type);

    void Serialize(tund::Archive& archive) override;

private:
    template <class Config>
    static const Config* OrNull(const std::optional<Config>& config)
    {
        return config ? &*config : nullptr;
    }

    void ForgetBuilding();

    std::optional<CollaborationBuildingConfig> m_building;
    int m_buildingListVersion = 0;
    std::optional<CollaborationLevelConfigSet> m_levels;
    std::optional<CollaborationGridConfigSet> m_grids;
    std::optional<CollaborationCoordinateConfig> m_coordinate;
};

} // namespace vesk
