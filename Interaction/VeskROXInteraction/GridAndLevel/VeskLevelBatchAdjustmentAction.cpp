/*
 * Builds the frame and the grips for a batch of levels, on a frame that must have exactly eight
 * corners, two for each of the four segments. Start and End ask for a grip in any case, the head
 * segments only where FindHeads reports a head on that side. The links come last, since they use
 * the ids stored when the grips were created.
 */
#include "VeskLevelBatchAdjustmentAction.h"

#include "VeskGuard.h"

#include <tund/IModelView.h>
#include <yel/ILevel.h>

namespace vesk {
namespace {

// The values pick the corner pairs in CreatePointGrip, so they must follow the order of the
// frame's corners. StartHeads takes corners 4 and 5 here, but 0 and 1 for grids.
enum Segment { Start = 0, End = 1, StartHeads = 2, EndHeads = 3 };

constexpr size_t CornerCount = 8;

} // namespace

LevelBatchAdjustmentAction::LevelBatchAdjustmentAction(std::vector<tund::ElementId> levelIds)
    : BatchAdjustmentAction(std::move(levelIds), L"yelMoveLevelBatchAdjustmentCmd")
{}

void LevelBatchAdjustmentAction::CreateAuxiliaryElements(const tund::IModelView& view)
{
    VESK_CHECK(!GetMembers().empty(), "选中的标高数量为0", return );
    auto frame =
        tund::MakeOwner<LevelRectangleShapeHandleBehavior>(view.GetDocument(), view.GetElementId(), GetMembers());
    VESK_CHECK(frame->GetRectangleCornerPoints().size() == CornerCount, "矩形框夹点数量应该是8个", return );
    if (!CreateRectangleGrip(std::move(frame)))
        return;

    const Heads heads = FindHeads(view.GetDocument());
    for (const Segment segment : {Start, End, StartHeads, EndHeads}) {
        if ((segment == StartHeads && !heads.start) || (segment == EndHeads && !heads.end))
            continue;
        CreatePointGrip(tund::MakeOwner<LevelBatchAdjustmentShapeHandleBehavior>(
                            view.GetDocument(), view.GetElementId(), GetMembers(), GetRectangleId()),
                        segment);
    }

    SetReference(Start, End);
    SetReference(End, Start);
    SetReference(StartHeads, Start);
    SetReference(EndHeads, End);
    SetAssociated(Start, StartHeads);
    SetAssociated(End, EndHeads);
}

BatchAdjustmentAction::Heads LevelBatchAdjustmentAction::FindHeads(const tund::IDocument* document) const
{
    Heads heads;
    for (tund::ElementId id : GetMembers()) {
        const yel::ILevel* level = yel::LevelUtils::GetLevelById(document, id);
        VESK_CHECK(level, "pLevel为空", continue);
        // One head is enough for its side: a level with only a start head and another with only an
        // end head give both sides a grip.
        heads.start |= level->HasStartHead();
        heads.end |= level->HasEndHead();
        if (heads.start && heads.end)
            break;
    }
    return heads;
}

} // namespace vesk
