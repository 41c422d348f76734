#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "ProjectConfig/FreeName.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>

#include <algorithm>

namespace vesk {
namespace {

using Result = ProjectItemUpdateResult;
using Option = MessageBoxOptions;

bool DeleteLevelGrid(yel::IGridNew& grid)
{
    ProjectConfigUtils::AllowDeletion(grid);
    std::wstring reason;
    VESK_CHECK(grid.GetDocument()->DeleteElement(grid.GetElementId(), &reason), L"删除标高轴网失败：" + reason,
               return false);
    return true;
}

/// Deletes the grids that were added locally and those that have left the project.
bool DeleteLocalGrids(const tund::IDocument* document, const CollaborationGridConfigSet& local,
                      const CollaborationGridConfigSet& latest)
{
    for (yel::IGridNew* grid : yel::IGridNew::GetGrids(document)) {
        const CollaborationGridConfig* record = local.GetGridConfig(grid->GetElementId());
        if (!record)
            DeleteLevelGrid(*grid);
        else if (!latest.GetGridConfig(record->id) && !DeleteLevelGrid(*grid))
            return false;
    }
    return true;
}

std::wstring GetAvailableGridName(const yel::IGridNew& grid, const std::set<std::wstring>& cloudNames)
{
    return GetFreeName(grid.GetName(), ClashSuffix, yel::IGridNew::GetGrids(grid.GetDocument()), cloudNames);
}

/// Frees the names that the project's grids need. False when the user cancels.
bool RenameLocalGrid(const tund::IDocument* document, const CollaborationGridConfigSet& latest)
{
    const std::set<std::wstring> cloudNames = NamesOf(latest.GetGridConfigs());
    const std::vector<yel::IGridNew*> grids = yel::IGridNew::GetGrids(document);
    std::vector<yel::IGridNew*> clashing;
    std::copy_if(grids.begin(), grids.end(), std::back_inserter(clashing),
                 [&](const yel::IGridNew* grid) { return cloudNames.count(grid->GetName()) > 0; });
    if (clashing.empty())
        return true;

    if (CollaborationMessageBox::ShowStrong(
            Tr(L"提示"), Tr(L"本地未提交轴线与云端轴线重名！"),
            Tr(L"确认更新将为工作单元中重名的轴线增加后缀：-01\n取消则中止本次轴网更新。"),
            {Option::Ok, Option::Cancel}) == Option::Cancel)
        return false;
    for (yel::IGridNew* grid : clashing)
        grid->SetName(GetAvailableGridName(*grid, cloudNames));
    return true;
}

} // namespace

Result CollaborationCommandUtils::LoadProjectGridConfigs(const rox::ICollaborationProject* project,
                                                         tund::IDocument* document)
{
    VESK_CHECK(document, "pDoc为空", return Result::Failed);
    VESK_CHECK(project, "pProject为空", return Result::Failed);
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(document);
    VESK_CHECK(configs, "pProjectConfig is null", return Result::Failed);

    bool absent = false;
    auto latest = ProjectConfigUtils::FetchLatestGridConfigs(project, configs->GetHostBuildingId(), &absent);
    if (absent)
        return Result::NotInCloud;
    VESK_CHECK(latest, "获取云端轴网配置Id失败", return Result::Failed);

    if (const CollaborationGridConfigSet* local = configs->GetGridConfigSet()) {
        VESK_CHECK(DeleteLocalGrids(document, *local, *latest), "删除轴网失败", return Result::Failed);
    } else if (!RenameLocalGrid(document, *latest)) {
        return Result::Stopped;
    }
    return configs->UpdateGridConfigs(std::move(*latest));
}

} // namespace vesk
