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
constexpr double FootInElevation = -2'000;
constexpr double TopInElevation = 12'000;

std::vector<Vector3d> Trace(const Datum::Ends& ends, double sagitta)
{
    if (sagitta == 0)
        return {ends.start, ends.end};

    constexpr int Segments = 24;
    const Vector3d along = (ends.end - ends.start).Normalized();
    const Vector3d left = Up.Cross(along);
    const double halfChord = (ends.end - ends.start).Length() / 2;
    const double radius = (halfChord * halfChord + sagitta * sagitta) / (2 * sagitta);
    const double halfAngle = 2 * std::atan2(sagitta, halfChord);
    const Vector3d centre = (ends.start + ends.end) * 0.5 + left * (sagitta - radius);

    std::vector<Vector3d> points;
    for (int step = 0; step <= Segments; ++step) {
        const double angle = halfAngle * (2.0 * step / Segments - 1);
        points.push_back(centre + along * (radius * std::sin(angle)) + left * (radius * std::cos(angle)));
    }
    return points;
}

} // namespace

TUND_REGISTER_ELEMENT(IGridNew);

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

void IGridNew::Draw(tund::Canvas& canvas) const
{
    const Ends& ends = GetEndsOn(canvas);
    const Vector3d direction = canvas.GetView().GetCamera().direction;
    canvas.Style().dashed = true;

    // From the side, a grid shows only where it is seen edge-on.
    if (tund::MathUtils::IsEqual(direction.z, 0)) {
        if (IsStraight() && tund::Vector3dUtils::IsParallel(ends.end - ends.start, direction)) {
            const Vector3d top = ends.start + Up * TopInElevation;
            canvas.Add(tund::Shape::Kind::Polyline, {ends.start + Up * FootInElevation, top});
            canvas.Add(tund::Shape::Kind::Bubble, {top}, GetName());
        }
        return;
    }

    canvas.Add(tund::Shape::Kind::Polyline, Trace(ends, m_sagitta));
    if (HasStartHead())
        canvas.Add(tund::Shape::Kind::Bubble, {ends.start}, GetName());
    if (HasEndHead())
        canvas.Add(tund::Shape::Kind::Bubble, {ends.end}, GetName());
}

void IGridNew::Serialize(tund::Archive& archive)
{
    Datum::Serialize(archive);
    archive(m_sagitta);
}

} // namespace yel
