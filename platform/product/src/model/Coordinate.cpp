/*
 * Holds the coordinate marks of a document, each with a placement and an outline, and draws them
 * in views that do not look horizontally. The type decides the behaviour: only a BuildingOnSite
 * mark can be moved, and only it is drawn through its placement. Its placement is also the source
 * of the transform, so moving the mark shifts everything it draws.
 */
#include <yel/ICoordinate.h>

#include <yel/BuiltInCategoryUniIdentities.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>

namespace yel {
namespace {

constexpr double AxisLength = 1'500;
constexpr tund::Color AxisColor{0x2F, 0x9E, 0x6B};

} // namespace

tund::Matrix4d Placement::ToTransform() const
{
    return tund::Matrix4d::CreateRotationZ(angleToWorldNorth) *
           tund::Matrix4d::CreateTranslation({eastWest, northSouth, elevation});
}

// One tolerance serves the three lengths and the angle alike.
bool Placement::IsEqual(const Placement& other, double tolerance) const
{
    using tund::MathUtils::IsEqual;
    return IsEqual(elevation, other.elevation, tolerance) && IsEqual(eastWest, other.eastWest, tolerance) &&
           IsEqual(northSouth, other.northSouth, tolerance) &&
           IsEqual(angleToWorldNorth, other.angleToWorldNorth, tolerance);
}

void Placement::Serialize(tund::Archive& archive)
{
    archive(eastWest, northSouth, elevation, angleToWorldNorth);
}

TUND_REGISTER_ELEMENT(ICoordinate);

ICoordinate* ICoordinate::Get(const tund::IDocument* document, tund::ElementId id)
{
    return document ? document->GetElement<ICoordinate>(id) : nullptr;
}

// Unlike Get, this needs a document that is not null.
std::vector<ICoordinate*> ICoordinate::GetCoordinates(const tund::IDocument* document)
{
    return document->GetElementsByCategory<ICoordinate>(BuiltInCategoryUniIdentities::BICU_COORDINATE);
}

ICoordinate::ICoordinate(CoordinateType type)
    : ElementOf(BuiltInCategoryUniIdentities::BICU_COORDINATE)
    , m_type(type)
{}

void ICoordinate::SetPlacement(const Placement& placement)
{
    Touch();
    m_placement = placement;
}

void ICoordinate::SetOutline(std::vector<std::vector<tund::Vector3d>> outline)
{
    Touch();
    m_outline = std::move(outline);
}

// Moving changes the three offsets and leaves the angle alone. For any other type it returns false
// and touches nothing.
bool ICoordinate::MoveBy(const tund::Vector3d& offset)
{
    if (m_type != CoordinateType::BuildingOnSite)
        return false;
    Touch();
    m_placement.eastWest += offset.x;
    m_placement.northSouth += offset.y;
    m_placement.elevation += offset.z;
    return true;
}

void ICoordinate::Draw(tund::Canvas& canvas) const
{
    // The mark lies flat in the XY plane, so a camera with no vertical part would see it edge-on.
    if (tund::MathUtils::IsEqual(canvas.GetView().GetCamera().direction.z, 0))
        return;
    // Applies to all that follows, so axes, label and outline keep their places relative to each
    // other.
    if (m_type == CoordinateType::BuildingOnSite)
        canvas.SetTransform(m_placement.ToTransform());

    canvas.Style().lineColor = AxisColor;
    // One line through three points, from (1500, 0) over the origin to (0, 1500), makes the corner
    // of the two axes.
    canvas.Add(tund::Shape::Kind::Polyline, {{AxisLength, 0, 0}, {}, {0, AxisLength, 0}});

    // A building often stands on the site's origin, so their names take different sides.
    const double side = m_type == CoordinateType::Site ? 1 : -1;
    // The label stands at (-1500, 1500) for Site and at (-1500, -1500) for the others.
    canvas.Add(tund::Shape::Kind::Label, {{-AxisLength, side * AxisLength, 0}}, GetName());

    // Switched on only after the axes and the label have been added, as the dashes are for the
    // outline.
    canvas.Style().dashed = true;
    for (const std::vector<tund::Vector3d>& line : m_outline)
        canvas.Add(tund::Shape::Kind::Polyline, line);
}

void ICoordinate::Serialize(tund::Archive& archive)
{
    IGenericElement::Serialize(archive);
    archive(m_type, m_placement, m_outline);
}

} // namespace yel
