/*
 * Offers and starts the joint adjustment of parallel grids. The same geometric test decides
 * whether the command is visible and whether it may execute; after it, the selected ids are
 * narrowed to the grid category and handed over to the action.
 */
#include "GridAndLevel/VeskGridBatchAdjustmentAction.h"
#include "VeskCommandRegister.h"
#include "VeskDatumCommandBase.h"
#include "VeskGuard.h"

#include <tund/IDocument.h>
#include <yel/BuiltInCategoryUniIdentities.h>
#include <yel/IGridNew.h>

namespace vesk {
namespace {

/// True when the document's own grids among the elements are at least two, straight, parallel to the
/// first and not on its line. Each is compared with the first only.
bool IsSelectedGrisParallel(const tund::IDocument& document, const std::vector<tund::ElementId>& selection)
{
    using tund::Vector3dUtils::IsParallel;

    // Points at the first grid's ends, which must stay in place while later grids are compared
    // with them.
    const yel::Datum::Ends* reference = nullptr;
    bool parallel = false;
    for (tund::ElementId id : selection) {
        VESK_CHECK(document.GetElement(id), "pElement为空", return false);
        const yel::IGridNew* grid = yel::IGridNew::GetGrid(&document, id);
        if (!grid)
            continue;
        if (!grid->IsStraight())
            return false;

        const yel::Datum::Ends& ends = grid->GetEnds();
        if (!reference) {
            reference = &ends;
            continue;
        }
        const tund::Vector3d direction = reference->end - reference->start;
        // The second test looks at the offset between the two starts. For a reference from (0,0)
        // to (10,0), a parallel grid starting at (0,5) has the offset (0,5) and is accepted, while
        // one starting at (20,0) lies on the same line and is refused.
        if (!IsParallel(direction, ends.start - ends.end) || IsParallel(direction, ends.start - reference->start))
            return false;
        parallel = true;
    }
    // Still false when fewer than two grids were found, because the first one only becomes the
    // reference.
    return parallel;
}

} // namespace

/// Frames the selected parallel grids, so that their ends can be dragged together.
class GridBatchAdjustmentCommand : public DatumCommandBase
{
public:
    GridBatchAdjustmentCommand()
        : DatumCommandBase(L"riGridBatchAdjustmentCmd", DatumKind::Grid)
    {}

    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        if (!CanStartBatch("至少选择两个以上的轴网"))
            return {};
        const tund::IDocument& document = *GetCurrentDocument();
        VESK_CHECK(IsSelectedGrisParallel(document, GetSelection()), "选中的轴线中有不平行", return {});

        std::vector<tund::ElementId> gridIds;
        for (tund::ElementId id : GetSelection()) {
            // The element needs no null test here: IsSelectedGrisParallel returns true only after
            // it has found each selected id.
            if (document.GetElement(id)->GetCategory() == yel::BuiltInCategoryUniIdentities::BICU_NEW_GRID)
                gridIds.push_back(id);
        }
        return tund::MakeOwner<GridBatchAdjustmentAction>(std::move(gridIds));
    }

private:
    bool IsVisibleImpl() const override
    {
        // The left operand is false without a document, which keeps the dereference on the right
        // from being reached.
        return IsEditedInCurrentView() && IsSelectedGrisParallel(*GetCurrentDocument(), GetSelection());
    }
};

VESK_REGISTER_COMMAND(GridBatchAdjustmentCommand);

} // namespace vesk
