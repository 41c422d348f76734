#include "ProjectConfig/VeskCollaborationCommandUtils.h"

#include "ProjectConfig/FreeName.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <yel/INoltPlanView.h>

#include <algorithm>

namespace vesk {
namespace {

using Result = ProjectItemUpdateResult;
using Option = MessageBoxOptions;
using ElementIds = std::vector<tund::ElementId>;

constexpr wchar_t ReplacedSuffix[] = L"-临时待处理";
constexpr wchar_t RemovedSuffix[] = L"_临时待处理";

tund::IModelView* FindAssociatedModelView(const yel::ILevel& level)
{
    for (tund::IModelView* view : tund::IModelView::GetAllModelViews(level.GetDocument())) {
        const auto* plan = dynamic_cast<const yel::INoltPlanView*>(view);
        if (plan && plan->GetLevelId() == level.GetElementId())
            return view;
    }
    return nullptr;
}

std::wstring GetAvailableLevelName(const yel::ILevel& level, const std::wstring& suffix)
{
    return GetFreeName(level.GetName(), suffix, yel::LevelUtils::GetLevels(level.GetDocument()));
}

std::wstring GetAvailableModelViewName(const tund::IModelView& view, const std::wstring& suffix)
{
    return GetFreeName(view.GetName(), suffix, tund::IModelView::GetAllModelViews(view.GetDocument()));
}

void RenameAssociatedView(const yel::ILevel& level, const std::wstring& suffix)
{
    if (tund::IModelView* view = FindAssociatedModelView(level))
        view->SetName(GetAvailableModelViewName(*view, suffix));
}

/// Frees the names of levels that are deleted only after their successors have been made.
void SetAside(const tund::IDocument* document, const ElementIds& levelIds, const std::wstring& viewSuffix)
{
    for (tund::ElementId id : levelIds) {
        yel::ILevel* level = yel::LevelUtils::GetLevelById(document, id);
        ProjectConfigUtils::RenameExistOldLevel(*level);
        RenameAssociatedView(*level, viewSuffix);
    }
}

ElementIds GetAllLevelIds(const tund::IDocument* document)
{
    ElementIds ids;
    for (const yel::ILevel* level : yel::LevelUtils::GetLevels(document))
        ids.push_back(level->GetElementId());
    return ids;
}

/// The levels that have left the project and are still in the document.
ElementIds GetRemovedLevelIds(const ICollaborationProjectConfigs& configs, const CollaborationLevelConfigSet& latest)
{
    const CollaborationLevelConfigSet* local = configs.GetLevelConfigSet();
    ElementIds ids = local ? ProjectConfigUtils::GetToBeDeletedLevelIds(*local, latest) : ElementIds();
    const auto isGone = [&](tund::ElementId id) { return !yel::LevelUtils::GetLevelById(configs.GetDocument(), id); };
    ids.erase(std::remove_if(ids.begin(), ids.end(), isGone), ids.end());
    return ids;
}

// The three steps before an update. Each is false when the update must not go on.

bool NotifyWorkingLevelCanNotBeDeletedByUpdate(const ICollaborationProjectConfigs& configs, const ElementIds& removed)
{
    const tund::IUiView* view = tund::IUiDocumentViewManager::Get()->GetCurrentUiView();
    const auto* plan = view ? dynamic_cast<const yel::INoltPlanView*>(view->GetModelView()) : nullptr;
    if (!plan || plan->GetDocument() != configs.GetDocument())
        return true;
    VESK_CHECK(configs.GetLevelConfigSet(), "pOldLevelConfigSet is null", return false);
    if (std::find(removed.begin(), removed.end(), plan->GetLevelId()) == removed.end())
        return true;

    CollaborationMessageBox::ShowStrong(
        Tr(L"提示"), Tr(L"当前视图的工作标高平面不能被删除，标高更新失败，请切换视图后重新更新项目设置。"),
        {Option::Ok});
    return false;
}

bool NotifyWheatherRemoveLevelByUpdate(const tund::IDocument* document, const ElementIds& removed)
{
    if (removed.empty())
        return true;

    const std::wstring text =
        Tr(L"项目级标高中已将以下标高删除：\n") +
        Tr(CollaborationCommandUtils::GetJoinedNameContent(document, removed) + L"\n") +
        Tr(L"继续更新则工作单元中定位于上述标高的构件、所属上述标高的构件及其关联视图会随标高一同被删除，是否继续？");
    if (CollaborationMessageBox::ShowStrong(Tr(L"提示"), text, Tr(L"取消将终止本次标高更新。"),
                                            {Option::Ok, Option::Cancel}) != Option::Ok)
        return false;
    SetAside(document, removed, RemovedSuffix);
    return true;
}

bool NotifyWheatherRenameLocalLevelNames(const ICollaborationProjectConfigs& configs,
                                         const CollaborationLevelConfigSet& latest)
{
    const std::set<std::wstring> cloudNames = NamesOf(latest.GetLevelConfigs());
    const std::vector<yel::ILevel*> levels = yel::LevelUtils::GetLevels(configs.GetDocument());
    std::vector<yel::ILevel*> clashing;
    std::copy_if(levels.begin(), levels.end(), std::back_inserter(clashing), [&](const yel::ILevel* level) {
        return cloudNames.count(level->GetName()) > 0 &&
               (level->GetStoreyId() < 0 || !configs.GetLevelConfigByLevelId(level->GetElementId()));
    });
    if (clashing.empty())
        return true;

    if (CollaborationMessageBox::ShowStrong(
            Tr(L"提示"), Tr(L"工作单元中未提交的楼层标高或辅助标高与最新版项目级标高重名！"),
            Tr(L"确认更新将为工作单元中重名的标高及其关联视图增加后缀：-01\n取消则终止本次标高更新。"),
            {Option::ConfirmUpdate, Option::Cancel}) != Option::ConfirmUpdate)
        return false;
    for (yel::ILevel* level : clashing) {
        level->SetName(GetAvailableLevelName(*level, ClashSuffix));
        RenameAssociatedView(*level, ClashSuffix);
    }
    return true;
}

} // namespace

Result CollaborationCommandUtils::LoadProjectLevelConfigs(const rox::ICollaborationProject* project,
                                                          tund::IDocument* document, bool firstLoad)
{
    VESK_CHECK(document, "pDoc为空", return Result::Failed);
    VESK_CHECK(project, "pProject为空", return Result::Failed);
    ICollaborationProjectConfigs* configs = ICollaborationProjectConfigs::GetFW(document);
    VESK_CHECK(configs, "pProjectConfig is null", return Result::Failed);

    // The set that the user is asked about is the one that is applied, whatever is uploaded meanwhile.
    auto latest = ProjectConfigUtils::FetchLatestLevelConfigSet(project, configs->GetHostBuildingId());
    VESK_CHECK(latest, "opLatestLevelConfigSet is null", return Result::Failed);

    const ElementIds doomed = firstLoad ? GetAllLevelIds(document) : GetRemovedLevelIds(*configs, *latest);
    if (firstLoad) {
        configs->SetLevelConfigSet({}); // No record may claim a level that is about to go.
        SetAside(document, doomed, ReplacedSuffix);
    } else if (!NotifyWorkingLevelCanNotBeDeletedByUpdate(*configs, doomed) ||
               !NotifyWheatherRemoveLevelByUpdate(document, doomed) ||
               !NotifyWheatherRenameLocalLevelNames(*configs, *latest)) {
        return Result::Stopped;
    }

    const Result result = configs->UpdateLevelConfigs(std::move(*latest));
    return document->DeleteElements(doomed) ? result : Result::Failed;
}

} // namespace vesk
