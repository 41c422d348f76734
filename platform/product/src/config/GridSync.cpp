#include <vesk/ProjectConfigUtils.h>

#include "Protection.h"

#include <tund/GuidUtils.h>
#include <tund/IDocument.h>
#include <tund/IModelView.h>

#include <algorithm>

namespace vesk {
namespace {

constexpr wchar_t Refusal[] = L"项目级轴网不允许在工作单元中删除";

bool Matches(const yel::IGridNew& grid, const CollaborationGridConfig& record)
{
    return grid.GetName() == record.name && tund::Vector3dUtils::IsEqual(grid.GetEnds().start, record.ends.start) &&
           tund::Vector3dUtils::IsEqual(grid.GetEnds().end, record.ends.end) &&
           tund::MathUtils::IsEqual(grid.GetSagitta(), record.sagitta, tund::Constants::LENGTH_EPS);
}

/// A view in which the grid is local keeps its own ends, but they have to stay on the grid.
void CarryLocalEnds(yel::IGridNew& grid, const yel::Datum::Ends& target)
{
    const yel::Datum::Ends present = grid.GetEnds();
    const tund::Vector3d along = (target.end - target.start).Normalized();
    const auto project = [&](const tund::Vector3d& point) {
        return target.start + along * (point - target.start).Dot(along);
    };
    const bool staysStraightAndParallel =
        grid.IsStraight() && tund::Vector3dUtils::IsParallel(present.end - present.start, along);

    for (tund::ElementId viewId : tund::IModelView::GetAllModelViewIds(grid.GetDocument())) {
        if (!grid.IsLocalInView(viewId))
            continue;
        const yel::Datum::Ends local = grid.GetEnds(viewId);
        grid.SetEnds(staysStraightAndParallel ? yel::Datum::Ends{project(local.start), project(local.end)} : target,
                     viewId);
    }
}

void UpdateGrid(yel::IGridNew& grid, const CollaborationGridConfig& record)
{
    if (Matches(grid, record))
        return;
    grid.SetName(record.name);
    grid.SetSagitta(record.sagitta);
    CarryLocalEnds(grid, record.ends);
    grid.SetEnds(record.ends);
}

} // namespace

ProjectItemUpdateResult ICollaborationProjectConfigs::UpdateGridConfigs(CollaborationGridConfigSet latest)
{
    for (CollaborationGridConfig& record : latest.GetGridConfigsFW()) {
        const CollaborationGridConfig* local = m_grids ? m_grids->GetGridConfig(record.id) : nullptr;
        yel::IGridNew* grid = local ? yel::IGridNew::GetGrid(GetDocument(), local->gridId) : nullptr;
        if (grid)
            UpdateGrid(*grid, record);
        else
            grid = GetDocument()->CreateElement<yel::IGridNew>(record.name, record.ends, record.sagitta);
        ForbidDeletion(*grid, Refusal);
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
        return record && Matches(*grid, *record);
    };
    return present.size() != grids->GetGridConfigs().size() ||
           !std::all_of(present.begin(), present.end(), isAsRecorded);
}

void ProjectConfigUtils::AllowDeletion(tund::IGenericElement& element)
{
    element.SetDeletionComponent(tund::IElementDeletionComponent::CreateNullDeletionComponent());
    element.GetStatus().SetCanBeDeleted(true);
}

} // namespace vesk
