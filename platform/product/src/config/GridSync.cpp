/*
 * Brings the document's grids into line with a published set, reads them back into a set for
 * publishing, and tells whether they differ from the stored one. A record has two keys: its id is
 * shared with the cloud, its gridId names the element in this document. Updates go from the first
 * to the second through the stored set, while reading back and comparing go from the element to
 * its record. Grids in a set are barred from deletion until AllowDeletion frees them.
 */
#include <vesk/ProjectConfigUtils.h>

#include "Protection.h"

#include <tund/GuidUtils.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>

#include <algorithm>

namespace vesk {
namespace {

using Ends = yel::Datum::Ends;
using tund::Vector3dUtils::IsEqual;

constexpr wchar_t Refusal[] = L"项目级轴网不允许在工作单元中删除";

// Compares end points and sagitta only; head settings may differ without counting as a change.
bool HasGeometryOf(const yel::IGridNew& grid, const CollaborationGridConfig& record)
{
    return IsEqual(grid.GetEnds().start, record.ends.start) && IsEqual(grid.GetEnds().end, record.ends.end) &&
           tund::MathUtils::IsEqual(grid.GetSagitta(), record.sagitta, tund::Constants::LENGTH_EPS);
}

// Drops the point at a right angle onto the endless line: with a line from (0,0) to (10,0), (4,3)
// gives (4,0) and (12,3) gives (12,0), beyond the end.
tund::Vector3d ProjectOnto(const Ends& line, const tund::Vector3d& point)
{
    const tund::Vector3d along = (line.end - line.start).Normalized();
    return line.start + along * (point - line.start).Dot(along);
}

/// How far a straight grid is drawn does not change where it lies.
bool LiesAsRecorded(const yel::IGridNew& grid, const CollaborationGridConfig& record)
{
    if (!grid.IsStraight() || record.sagitta != 0)
        return HasGeometryOf(grid, record);
    // With a record from (0,0) to (10,0), a grid drawn from (-2,0) to (15,0) still lies on the
    // axis, but one with an end at (10,1) does not.
    const auto isOnAxis = [&](const tund::Vector3d& point) { return IsEqual(point, ProjectOnto(record.ends, point)); };
    return isOnAxis(grid.GetEnds().start) && isOnAxis(grid.GetEnds().end);
}

/// Heads and heights are the work unit's own, and stay.
void SetEndPoints(yel::IGridNew& grid, const tund::Vector3d& start, const tund::Vector3d& end,
                  tund::ElementId viewId = {})
{
    Ends ends = grid.GetEnds(viewId);
    ends.start = start;
    ends.end = end;
    grid.SetEnds(ends, viewId);
}

/// A view in which the grid is local keeps its own length where it can, but has to follow the axis.
void CarryLocalEnds(yel::IGridNew& grid, const Ends& target)
{
    const Ends& present = grid.GetEnds();
    const bool keepsLength =
        grid.IsStraight() && tund::Vector3dUtils::IsParallel(present.end - present.start, target.end - target.start);

    for (tund::ElementId viewId : tund::IModelView::GetAllModelViewIds(grid.GetDocument())) {
        if (!grid.IsLocalInView(viewId))
            continue;
        // If the axis moves from y=0 to y=5, local ends at x=2 and x=8 stay at those x values and
        // move to y=5. A curved or turned grid takes the target's ends, which the projection
        // leaves as they are.
        const Ends local = keepsLength ? grid.GetEnds(viewId) : target;
        SetEndPoints(grid, ProjectOnto(target, local.start), ProjectOnto(target, local.end), viewId);
    }
}

void UpdateGrid(yel::IGridNew& grid, const CollaborationGridConfig& record)
{
    grid.SetName(record.name);
    // Unchanged geometry ends the work here, so ends adjusted in single views are not rewritten
    // for a mere change of name.
    if (HasGeometryOf(grid, record))
        return;
    grid.SetSagitta(record.sagitta);
    // Has to run between the two setters: it asks for the straightness of the new shape but
    // compares the new direction with the ends the grid still has.
    CarryLocalEnds(grid, record.ends);
    SetEndPoints(grid, record.ends.start, record.ends.end);
}

} // namespace

ProjectItemUpdateResult ICollaborationProjectConfigs::UpdateGridConfigs(CollaborationGridConfigSet latest)
{
    for (CollaborationGridConfig& record : latest.GetGridConfigsFW()) {
        const CollaborationGridConfig* local = m_grids ? m_grids->GetGridConfig(record.id) : nullptr;
        // A record is unknown here if the stored set lacks its id or its element is gone; both
        // lead to a new grid. Grids whose records are missing from latest are not touched.
        yel::IGridNew* grid = local ? yel::IGridNew::GetGrid(GetDocument(), local->gridId) : nullptr;
        if (grid)
            UpdateGrid(*grid, record);
        else
            grid = GetDocument()->CreateElement<yel::IGridNew>(record.name, record.ends, record.sagitta);
        ForbidDeletion(*grid, Refusal);
        // Element ids hold for this document alone, so the one that came with the record is
        // replaced before the set is stored.
        record.gridId = grid->GetElementId();
    }
    SetGridConfigSet(std::move(latest));
    return ProjectItemUpdateResult::Success;
}

void ProjectConfigUtils::UpdateGridConfigSet(tund::IDocument* document, CollaborationGridConfigSet& grids)
{
    std::vector<CollaborationGridConfig> records;
    for (yel::IGridNew* grid : yel::IGridNew::GetGrids(document)) {
        const CollaborationGridConfig* recorded = grids.GetGridConfig(grid->GetElementId());
        // A known grid keeps its record id, by which other documents find their own copy; a new
        // grid gets a fresh one. The list is built apart because the lookups still need the old
        // records.
        records.push_back({recorded ? recorded->id : tund::GuidUtils::ToString(tund::GuidUtils::Generate()),
                           grid->GetName(), grid->GetEnds(), grid->GetSagitta(), grid->GetElementId()});
        ForbidDeletion(*grid, Refusal);
    }
    grids.GetGridConfigsFW() = std::move(records);
}

bool ProjectConfigUtils::GetIsLocalGridsModified(const tund::IDocument* document,
                                                 const ICollaborationProjectConfigs& configs)
{
    const CollaborationGridConfigSet* grids = configs.GetGridConfigSet();
    if (!grids)
        return false;

    const std::vector<yel::IGridNew*> present = yel::IGridNew::GetGrids(document);
    const auto isAsRecorded = [&](const yel::IGridNew* grid) {
        const CollaborationGridConfig* record = grids->GetGridConfig(grid->GetElementId());
        return record && record->name == grid->GetName() && LiesAsRecorded(*grid, *record);
    };
    // The count reveals deleted grids: with four records and three grids that all match, nothing
    // else would show the loss.
    return present.size() != grids->GetGridConfigs().size() ||
           !std::all_of(present.begin(), present.end(), isAsRecorded);
}

// Both the deletion component and the status flag are reset. ForgetBuilding relies on this before
// it deletes coordinates, and to release grids it leaves in place.
void ProjectConfigUtils::AllowDeletion(tund::IGenericElement& element)
{
    element.SetDeletionComponent(tund::IElementDeletionComponent::CreateNullDeletionComponent());
    element.GetStatus().SetCanBeDeleted(true);
}

} // namespace vesk
