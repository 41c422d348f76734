#pragma once

#include <yel/IGridNew.h>
#include <yel/Placement.h>

namespace yel {

enum class CoordinateType {
    Site = 1,           ///< The own coordinate of a work unit of the site.
    BuildingOnSite = 2, ///< An ordinary building, as a work unit of the site shows it.
    Building = 3,       ///< The own coordinate of any other work unit.
};

/// The origin of a building. A document's own lies at the document's origin; one on the site is drawn
/// at its place, with the building's grids, and can be moved.
class ICoordinate : public tund::ElementOf<ICoordinate, tund::IGenericElement>
{
public:
    static constexpr char ClassName[] = "Coordinate";

    /// Null when the id names no coordinate.
    static ICoordinate* Get(const tund::IDocument* document, tund::ElementId id);
    static std::vector<ICoordinate*> GetCoordinates(const tund::IDocument* document);

    explicit ICoordinate(CoordinateType type = CoordinateType::Building);

    CoordinateType GetCoordinateType() const { return m_type; }
    const Placement& GetPlacement() const { return m_placement; }
    void SetPlacement(const Placement& placement);

    /// Polylines in the building's coordinates.
    void SetOutline(std::vector<std::vector<tund::Vector3d>> outline);

    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    bool MoveBy(const tund::Vector3d& offset) override;

    CoordinateType m_type;
    Placement m_placement;
    std::vector<std::vector<tund::Vector3d>> m_outline;
};

} // namespace yel
