/*
 * Represents straight and curved grids, drawn in full from above and as an upright line from the
 * side. The horizontal ends and the bottom and top heights live in the same Ends, and the view's
 * direction decides which pair GetLine shows and ExtendEnd changes. Draw uses the same line for
 * the heads, so these follow the pair in use.
 */
#include <yel/IGridNew.h>

#include <yel/BuiltInCategoryUniIdentities.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>

#include <cmath>

namespace yel {
namespace {

using tund::Vector3d;

constexpr Vector3d Up{0, 0, 1};

} // namespace

TUND_REGISTER_ELEMENT(IGridNew);

// Gives the points of a grid, as an arc if sagitta is not zero. Sagitta is the height of the arc
// over the middle of its chord: positive bulges to the left when going from start to end, negative
// to the right.
std::vector<Vector3d> IGridNew::Trace(const Ends& ends, double sagitta)
{
    // Apart from being straight, this case must leave here because the radius below divides by
    // sagitta.
    if (sagitta == 0)
        return {ends.start, ends.end};

    constexpr int Segments = 24;
    const Vector3d along = (ends.end - ends.start).Normalized();
    const Vector3d left = Up.Cross(along);
    const double halfChord = (ends.end - ends.start).Length() / 2;
    // For ends at (-3, 0) and (3, 0) and a sagitta of 1, the radius is 5 and the centre (0, -4),
    // so the arc peaks at (0, 1). A negative sagitta makes radius and halfAngle negative too, and
    // the same formulas still run from start to end.
    const double radius = (halfChord * halfChord + sagitta * sagitta) / (2 * sagitta);
    const double halfAngle = 2 * std::atan2(sagitta, halfChord);
    const Vector3d centre = (ends.start + ends.end) * 0.5 + left * (sagitta - radius);

    std::vector<Vector3d> points;
    for (int step = 0; step <= Segments; ++step) {
        // Runs from -halfAngle to +halfAngle, so the 25 points include both ends.
        const double angle = halfAngle * (2.0 * step / Segments - 1);
        points.push_back(centre + along * (radius * std::sin(angle)) + left * (radius * std::cos(angle)));
    }
    return points;
}

IGridNew* IGridNew::GetGrid(const tund::IDocument* document, tund::ElementId id)
{
    return document ? document->GetElement<IGridNew>(id) : nullptr;
}

std::vector<IGridNew*> IGridNew::GetGrids(const tund::IDocument* document)
{
    return document->GetElementsByCategory<IGridNew>(BuiltInCategoryUniIdentities::BICU_NEW_GRID);
}

IGridNew::IGridNew(std::wstring name, const Ends& ends, double sagitta)
    : ElementOf(BuiltInCategoryUniIdentities::BICU_NEW_GRID, std::move(name), ends)
    , m_sagitta(sagitta)
{}

void IGridNew::SetSagitta(double sagitta)
{
    Touch();
    m_sagitta = sagitta;
}

Datum::Line IGridNew::GetLine(const tund::IModelView& view) const
{
    const Ends& ends = GetEndsIn(view);
    // From the side the grid stands over its start point, and the line's start is the bottom and
    // its end the top. Both heights count from the z of that point.
    if (view.LooksFromTheSide())
        return {ends.start + Up * ends.bottom, ends.start + Up * ends.top, Up, ends.startHeadOffset,
                ends.endHeadOffset};
    return {ends.start, ends.end, (ends.end - ends.start).Normalized(), ends.startHeadOffset, ends.endHeadOffset};
}

void IGridNew::ExtendEnd(const tund::IModelView& view, End which, double distance)
{
    // The qualified call runs the base version, which moves the horizontal ends.
    if (!view.LooksFromTheSide())
        return Datum::ExtendEnd(view, which, distance);
    Ends ends = GetEndsIn(view);
    if (which == End::Start)
        ends.bottom -= distance;
    else
        ends.top += distance;
    SetEnds(ends, view.GetElementId());
}

void IGridNew::Draw(tund::Canvas& canvas) const
{
    const tund::IModelView& view = canvas.GetView();
    const Ends& ends = GetEndsIn(view);
    const Line line = GetLine(view);
    canvas.Style().dashed = true;

    // From the side, a grid shows only where it is seen edge-on.
    if (!view.LooksFromTheSide())
        canvas.Add(tund::Shape::Kind::Polyline, Trace(ends, m_sagitta));
    else if (IsStraight() && tund::Vector3dUtils::IsParallel(ends.end - ends.start, view.GetCamera().direction))
        canvas.Add(tund::Shape::Kind::Polyline, {line.start, line.end});
    else
        return;
    // Reached only when a line was drawn, so no bubble appears without its grid.
    DrawHeads(canvas, tund::Shape::Kind::Bubble, GetName());
}

void IGridNew::Serialize(tund::Archive& archive)
{
    Datum::Serialize(archive);
    archive(m_sagitta);
}

} // namespace yel
