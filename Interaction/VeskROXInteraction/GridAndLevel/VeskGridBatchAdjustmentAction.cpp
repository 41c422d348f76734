/*
 * Builds the frame and the grips for a batch of parallel grids. The frame supplies the corners,
 * and the view type and the grids' heads decide which of the four segments ask for a grip. The
 * links between the grips are made once the loop has created them. FindHeads assigns each grid's
 * heads to a side of the batch, whichever way the grid runs.
 */
#include "VeskGridBatchAdjustmentAction.h"

#include "VeskGuard.h"

#include <tund/IModelView.h>
#include <yel/IGridNew.h>

namespace vesk {
namespace {

enum Segment { StartHeads = 0, Start = 1, End = 2, EndHeads = 3 };

// Six corners make the three segments StartHeads, Start and End. EndHeads needs corners 6 and 7 as
// well.
constexpr size_t FewestCorners = 6;

} // namespace

GridBatchAdjustmentAction::GridBatchAdjustmentAction(std::vector<tund::ElementId> gridIds)
    : BatchAdjustmentAction(std::move(gridIds), L"yelMoveGridBatchAdjustmentCmd")
{}

void GridBatchAdjustmentAction::CreateAuxiliaryElements(const tund::IModelView& view)
{
    VESK_CHECK(!GetMembers().empty(), "选中的轴网数量为0", return );
    auto frame =
        tund::MakeOwner<GridRectangleShapeHandleBehavior>(view.GetDocument(), view.GetElementId(), GetMembers());
    VESK_CHECK(frame->GetRectangleCornerPoints().size() >= FewestCorners, "角点至少为6个", return );
    if (!CreateRectangleGrip(std::move(frame)))
        return;

    const bool isPlan = view.GetViewTypeName() == tund::ViewTypeNames::Plan;
    // Outside a plan view the heads are not looked up and both sides count as having them. With
    // only six corners, CreatePointGrip still makes no EndHeads grip.
    const Heads heads = isPlan ? FindHeads(view) : Heads{true, true};
    for (const Segment segment : {StartHeads, Start, End, EndHeads}) {
        if ((segment == StartHeads && !heads.start) || (segment == EndHeads && !heads.end))
            continue;
        CreatePointGrip(tund::MakeOwner<GridBatchAdjustmentShapeHandleBehavior>(view.GetDocument(), view.GetElementId(),
                                                                                GetMembers(), GetRectangleId()),
                        segment);
    }

    // A link passes on the other grip's stored id, so it can't be made before that grip exists.
    SetReference(StartHeads, Start);
    SetReference(Start, End);
    SetReference(End, Start);
    SetAssociated(Start, StartHeads);
    if (isPlan) {
        SetReference(EndHeads, End);
        SetAssociated(End, EndHeads);
    }
}

BatchAdjustmentAction::Heads GridBatchAdjustmentAction::FindHeads(const tund::IModelView& view) const
{
    const auto directionOf = [&](tund::ElementId id) {
        return yel::GridNewUtils::GetGridProjectLineDirectionInCurrentView(view.GetDocument(), &view, id);
    };
    const tund::Vector3d reference = directionOf(GetMembers().front());

    Heads heads;
    for (tund::ElementId id : GetMembers()) {
        const yel::IGridNew* grid = yel::IGridNew::GetGrid(view.GetDocument(), id);
        VESK_CHECK(grid, "pGrid为空", continue);
        // Sides are counted along the first grid. If that one runs along (1, 0, 0) and another
        // along (-1, 0, 0), the start head of the second lies on the end side and sets heads.end.
        const bool sameSense = tund::Vector3dUtils::IsEqual(directionOf(id), reference, tund::Constants::DOUBLE_EPS);
        (sameSense ? heads.start : heads.end) |= grid->HasStartHead();
        (sameSense ? heads.end : heads.start) |= grid->HasEndHead();
        if (heads.start && heads.end)
            break;
    }
    return heads;
}

} // namespace vesk
