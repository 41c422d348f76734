/*
 * Draws a frame around a batch of grids or levels in one view and lets grips on its sides move the
 * ends or heads of the whole batch. Both behaviors build a short-lived Frame from the batch, which
 * measures the members' lines along and across the direction of the first one. The rectangle
 * behavior takes its corners from the segments of the Frame, and a grip sits in the middle of its
 * segment. Translate turns a drag into one distance, limits it and applies it to each member.
 */
#include <vesk/BatchShapeHandleBehaviors.h>

#include <yel/BuiltInCategoryUniIdentities.h>
#include <yel/Datum.h>

#include <tund/IDocument.h>
#include <tund/IModelView.h>

#include <limits>

namespace vesk {
namespace {

using tund::ElementId;
using tund::Vector3d;
using yel::Datum;

/// The least that a drag leaves of a member, and between two grips.
constexpr double LeastLength = 100;

/// How far the frame stands off the outermost members.
constexpr double FrameMargin = 600;

constexpr tund::Color FrameColor{0x2f, 0x7c, 0xf6};

bool IsAtStart(BatchSide side)
{
    return side == BatchSide::StartHeads || side == BatchSide::Start;
}

// These sides run through the heads and are moved with ExtendHead, the other two through the line
// ends with ExtendEnd.
bool IsThroughHeads(BatchSide side)
{
    return side == BatchSide::StartHeads || side == BatchSide::EndHeads;
}

/// A batch as one view shows it now.
class Frame
{
public:
    Frame(const tund::IShapeHandleBehavior& behavior, const DatumBatch& batch)
        : m_view(behavior.GetDocument()->GetElement<tund::IModelView>(behavior.GetViewId()))
    {
        // Ids that give no datum, or one of another category, are skipped. Without a view there
        // are no members at all, so a Frame that is not empty has a valid m_view. The other
        // methods rely on this, and callers test IsEmpty first.
        for (ElementId id : batch.ids) {
            Datum* datum = behavior.GetDocument()->GetElement<Datum>(id);
            if (m_view && datum && datum->GetCategory() == batch.category)
                m_members.push_back({datum, datum->GetLine(*m_view)});
        }
    }

    bool IsEmpty() const { return m_members.empty(); }
    // Points away from the batch at the given side. The first member sets the direction for the
    // whole batch.
    Vector3d Outwards(BatchSide side) const { return m_members.front().line.direction * (IsAtStart(side) ? -1 : 1); }

    std::pair<Vector3d, Vector3d> Segment(BatchSide side) const
    {
        const Vector3d origin = m_members.front().line.start;
        const Vector3d outwards = Outwards(side);
        const Vector3d across = m_view->GetCamera().direction.Cross(m_members.front().line.direction);

        double reach = std::numeric_limits<double>::lowest();
        // Both start at 0, the place of the first member's start. With unit directions and members
        // at 0, 6000 and 12000 across, the segment runs from -600 to 12600.
        double left = 0;
        double right = 0;
        for (const Member& member : m_members) {
            const Datum::End end = EndOf(member, side);
            const Vector3d point = (IsThroughHeads(side) ? member.line.HeadAt(end) : member.line.PointAt(end)) - origin;
            // The member that sticks out furthest places the segment.
            reach = std::max(reach, point.Dot(outwards));
            left = std::min(left, point.Dot(across));
            right = std::max(right, point.Dot(across));
        }
        const Vector3d base = origin + outwards * reach;
        return {base + across * (left - FrameMargin), base + across * (right + FrameMargin)};
    }

    double ShortestLength() const
    {
        // An empty frame would give the largest double.
        double shortest = std::numeric_limits<double>::max();
        for (const Member& member : m_members)
            shortest = std::min(shortest, (member.line.end - member.line.start).Dot(member.line.direction));
        return shortest;
    }

    void Extend(BatchSide side, double distance) const
    {
        for (const Member& member : m_members) {
            if (IsThroughHeads(side))
                member.datum->ExtendHead(*m_view, EndOf(member, side), distance);
            else
                member.datum->ExtendEnd(*m_view, EndOf(member, side), distance);
        }
    }

private:
    struct Member
    {
        Datum* datum;
        // Read when the Frame is built and not refreshed by Extend, so measuring after a move
        // takes a new Frame.
        Datum::Line line;
    };

    /// A member that was drawn the other way round has its end at the batch's start.
    Datum::End EndOf(const Member& member, BatchSide side) const
    {
        // With the batch running along (1, 0), a member drawn along (-1, 0) gives -1 at the
        // batch's end, so its own start is the one to move.
        return member.line.direction.Dot(Outwards(side)) > 0 ? Datum::End::End : Datum::End::Start;
    }

    const tund::IModelView* m_view;
    std::vector<Member> m_members;
};

} // namespace

DatumBatch DatumBatch::OfGrids(std::vector<ElementId> ids)
{
    // The order of the sides is also the order of their point pairs in GetRectangleCornerPoints.
    return {std::move(ids),
            yel::BuiltInCategoryUniIdentities::BICU_NEW_GRID,
            {BatchSide::StartHeads, BatchSide::Start, BatchSide::End, BatchSide::EndHeads}};
}

DatumBatch DatumBatch::OfLevels(std::vector<ElementId> ids)
{
    return {std::move(ids),
            yel::BuiltInCategoryUniIdentities::BICU_NEW_ELEVATION,
            {BatchSide::Start, BatchSide::End, BatchSide::StartHeads, BatchSide::EndHeads}};
}

RectangleShapeHandleBehavior::RectangleShapeHandleBehavior(tund::IDocument* document, ElementId viewId,
                                                           DatumBatch batch)
    : IShapeHandleBehavior(document, viewId)
    , m_batch(std::move(batch))
{}

const std::vector<Vector3d>& RectangleShapeHandleBehavior::GetRectangleCornerPoints() const
{
    // Corners are worked out on the first call and then kept, even when the batch turned out
    // empty. Each side adds two points.
    if (m_corners)
        return *m_corners;
    m_corners.emplace();
    if (const Frame frame(*this, m_batch); !frame.IsEmpty()) {
        for (BatchSide side : m_batch.sideOfSegment) {
            const auto [from, to] = frame.Segment(side);
            m_corners->insert(m_corners->end(), {from, to});
        }
    }
    return *m_corners;
}

void RectangleShapeHandleBehavior::Draw(tund::Canvas& canvas) const
{
    const std::vector<Vector3d>& corners = GetRectangleCornerPoints();
    if (corners.empty())
        return;
    const auto& sides = m_batch.sideOfSegment;
    // The side at index k has its points at 2k and 2k + 1. For grids Start is at 2 and End at 4;
    // for levels they are at 0 and 2.
    const size_t start = 2 * (std::find(sides.begin(), sides.end(), BatchSide::Start) - sides.begin());
    const size_t end = 2 * (std::find(sides.begin(), sides.end(), BatchSide::End) - sides.begin());
    canvas.Style().lineColor = FrameColor;
    // Each segment runs in the same direction across, so the end side is taken in reverse;
    // otherwise the outline would cross itself.
    canvas.Add(tund::Shape::Kind::Polyline,
               {corners[start], corners[start + 1], corners[end + 1], corners[end], corners[start]});
}

BatchAdjustmentShapeHandleBehavior::BatchAdjustmentShapeHandleBehavior(tund::IDocument* document, ElementId viewId,
                                                                       DatumBatch batch, ElementId rectangleId)
    : IShapeHandleBehavior(document, viewId)
    , m_batch(std::move(batch))
    , m_rectangleId(rectangleId)
{}

void BatchAdjustmentShapeHandleBehavior::Translate(const Vector3d& point)
{
    const Frame frame(*this, m_batch);
    if (frame.IsEmpty())
        return;

    const Vector3d outwards = frame.Outwards(GetSide());
    const Vector3d position = GetHandle().GetPosition();
    // Heads have no member length to use up, so their room is limited just by the reference grip,
    // if there is one.
    double roomInwards = IsThroughHeads(GetSide()) ? std::numeric_limits<double>::max() : frame.ShortestLength();
    if (const auto* reference = GetDocument()->GetElement<tund::IElementShapeHandle>(m_referenceId))
        roomInwards = std::min(roomInwards, (position - reference->GetPosition()).Dot(outwards));

    // Outward drags are not limited. With a room of 1000, a drag of -1500 is held at -900, which
    // leaves 100. With a room of 50 the limit is 0, so the batch can't shrink further but is not
    // pushed outwards either.
    frame.Extend(GetSide(), std::max((point - position).Dot(outwards), std::min(0.0, LeastLength - roomInwards)));
    GetDocument()->Regenerate({GetHandle().GetElementId(), m_associatedId});
}

void BatchAdjustmentShapeHandleBehavior::Draw(tund::Canvas& canvas) const
{
    canvas.Add(tund::Shape::Kind::Grip, {GetHandle().GetPosition()});
}

void BatchAdjustmentShapeHandleBehavior::Regenerate()
{
    // When no member is left, the grip stays where it was.
    if (const Frame frame(*this, m_batch); !frame.IsEmpty()) {
        const auto [from, to] = frame.Segment(GetSide());
        GetHandle().SetPosition((from + to) * 0.5);
    }
}

GridRectangleShapeHandleBehavior::GridRectangleShapeHandleBehavior(tund::IDocument* document, ElementId viewId,
                                                                   std::vector<ElementId> ids)
    : RectangleShapeHandleBehavior(document, viewId, DatumBatch::OfGrids(std::move(ids)))
{}

GridBatchAdjustmentShapeHandleBehavior::GridBatchAdjustmentShapeHandleBehavior(tund::IDocument* document,
                                                                               ElementId viewId,
                                                                               std::vector<ElementId> ids,
                                                                               ElementId rectangleId)
    : BatchAdjustmentShapeHandleBehavior(document, viewId, DatumBatch::OfGrids(std::move(ids)), rectangleId)
{}

LevelRectangleShapeHandleBehavior::LevelRectangleShapeHandleBehavior(tund::IDocument* document, ElementId viewId,
                                                                     std::vector<ElementId> ids)
    : RectangleShapeHandleBehavior(document, viewId, DatumBatch::OfLevels(std::move(ids)))
{}

// The batch carries the level category, so other datums among the ids are passed over when a Frame
// is built.
LevelBatchAdjustmentShapeHandleBehavior::LevelBatchAdjustmentShapeHandleBehavior(tund::IDocument* document,
                                                                                 ElementId viewId,
                                                                                 std::vector<ElementId> ids,
                                                                                 ElementId rectangleId)
    : BatchAdjustmentShapeHandleBehavior(document, viewId, DatumBatch::OfLevels(std::move(ids)), rectangleId)
{}

} // namespace vesk
