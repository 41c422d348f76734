/*
 * Holds the commands that change the shown document, from adding levels, grids and components to
 * moving, renaming or deleting the selection. Those that need input fill a Form with proposals and
 * pass a change to ApplyThrough; the change reads the fields only on confirmation. Names are
 * checked after the element has been created or renamed, inside the transaction, so a refusal
 * drops the step with it. Undo instead works directly on the document's undo list.
 */
#include "Categories.h"
#include "Editing.h"
#include "HostCommand.h"

#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/NotificationUtils.h>
#include <vesk/Component.h>
#include <yel/ICoordinate.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>
#include <yel/INoltPlanView.h>

#include <QtMath>

namespace host {
namespace {

using Parameters = tund::CommandParameters;
using tund::IDocument;
using tund::Vector3d;

constexpr double GridSpacing = 6'000;

bool CanEditSelection()
{
    return CanEdit() && !SelectedElements().empty();
}

bool CanRename()
{
    const auto selected = SelectedElements();
    return CanEdit() && selected.size() == 1 && dynamic_cast<tund::IGenericElement*>(selected.front());
}

yel::ICoordinate* SelectedCoordinate()
{
    const auto selected = SelectedElements();
    return selected.size() == 1 ? dynamic_cast<yel::ICoordinate*>(selected.front()) : nullptr;
}

/// Buildings are placed in the work unit of the site, which alone uploads the result.
bool OffersPlacing()
{
    return SelectedCoordinate() && SelectedCoordinate()->GetCoordinateType() == yel::CoordinateType::BuildingOnSite;
}

bool CanUndo()
{
    return ShownDocument() && !ShownDocument()->GetUndoNames().empty();
}

/// Levels and grids are matched with the project's by name, so theirs must be unique.
std::wstring CheckName(const tund::IElement& element)
{
    if (element.GetName().empty())
        return L"请输入名称";
    if (!dynamic_cast<const yel::Datum*>(&element))
        return {};
    for (const auto* other : element.GetDocument()->GetElementsByCategory<yel::Datum>(element.GetCategory())) {
        // The element is already in the document under its new name, so it can turn up in this
        // list and would count as its own duplicate.
        if (other != &element && other->GetName() == element.GetName())
            return L"名称“" + element.GetName() + L"”已存在";
    }
    return {};
}

void AddLevel(const Parameters&)
{
    const auto levels = yel::LevelUtils::GetLevelsFromLowToHigh(ShownDocument());
    std::vector<std::wstring> names;
    std::vector<Storey> storeys;
    // Both lists keep the order from low to high, which the proposals for name and elevation need
    // to find the same highest storey.
    for (const yel::ILevel* level : levels) {
        names.push_back(level->GetName());
        storeys.push_back({level->GetName(), level->GetElevation()});
    }
    Form form(L"添加标高");
    const auto name = form.AddText("名称", NextStoreyName(names));
    const auto elevation = form.AddNumber("高度", NextStoreyElevation(storeys));
    ApplyThrough(form, L"添加标高", [&](IDocument& document) {
        return CheckName(*yel::LevelUtils::CreateLevelWithPlanView(&document, name(), elevation()));
    });
}

void AddGrid(const Parameters&)
{
    const auto grids = yel::IGridNew::GetGrids(ShownDocument());
    yel::Datum::Ends proposed{{0, -3'000, 0}, {0, 18'000, 0}};
    if (!grids.empty()) {
        const yel::Datum::Ends& last = grids.back()->GetEnds();
        // The cross product with the Z axis is level and at right angles to the grid. From (0,
        // -3000, 0) to (0, 18000, 0) it points along +X, so the step is (6000, 0, 0) and the next
        // grid lies at X = 6000.
        Vector3d step = (last.end - last.start).Cross({0, 0, 1}).Normalized() * GridSpacing;
        // Away from the grid before it in its row, not back between the two.
        if (grids.size() > 1) {
            const yel::Datum::Ends& before = grids[grids.size() - 2]->GetEnds();
            // With grids drawn towards +Y at X = 0 and then X = -6000, the step of +6000 points
            // back at the first. Its dot product with the offset of -6000 is negative, so it is
            // turned round and the proposal lies at X = -12000. Grids that are not parallel form
            // no row and leave the step as it is.
            if (tund::Vector3dUtils::IsParallel(last.end - last.start, before.end - before.start) &&
                step.Dot(last.start - before.start) < 0)
                step = step * -1;
        }
        proposed = {last.start + step, last.end + step};
    }

    std::vector<std::wstring> names;
    for (const yel::IGridNew* grid : grids)
        names.push_back(grid->GetName());
    Form form(L"添加轴线");
    const auto name = form.AddText("名称", NextGridName(names));
    const auto start = form.AddVector("起点", proposed.start);
    const auto end = form.AddVector("终点", proposed.end);
    const auto sagitta = form.AddNumber("拱高", 0);
    ApplyThrough(form, L"添加轴线", [&](IDocument& document) -> std::wstring {
        // Equal points would give the grid no direction, and the next proposal nothing to
        // normalise.
        if (start() == end() || start().z != end().z)
            return L"起点和终点须是同一高度上的两个点";
        return CheckName(*document.CreateElement<yel::IGridNew>(name(), yel::Datum::Ends{start(), end()}, sagitta()));
    });
}

void AddComponent(const Parameters&)
{
    const tund::ElementId viewId = tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelViewId();
    const yel::INoltPlanView* plan = yel::INoltPlanView::Get(ShownDocument(), viewId);
    // Without a plan for the view in front, the component gets a default level id and its proposed
    // height counts from 0.
    const tund::ElementId levelId = plan ? plan->GetLevelId() : tund::ElementId();
    QStringList kinds;
    for (const ComponentKind& kind : ComponentKinds())
        kinds << kind.label;

    Form form(L"添加构件");
    const auto name = form.AddText("名称", L"新构件");
    const auto kind = form.AddChoice("类别", kinds);
    const auto corner = form.AddVector("位置", {3'000, 3'000, (plan ? plan->GetElevation() : 0) + 2'500});
    const auto size = form.AddVector("尺寸", {6'000, 300, 300});
    ApplyThrough(form, L"添加构件", [&](IDocument& document) -> std::wstring {
        // The size is added to the corner to make the box, so a zero or negative side would leave
        // it flat or inverted.
        if (std::min({size().x, size().y, size().z}) <= 0)
            return L"尺寸须大于 0";
        const tund::UniIdentity category(ComponentKinds()[kind()].category);
        const tund::Box3d box{corner(), corner() + size()};
        return CheckName(*document.CreateElement<vesk::Component>(category, name(), box, levelId));
    });
}

void MoveSelection(const Parameters&)
{
    Form form(L"移动");
    const auto offset = form.AddVector("位移", {});
    ApplyThrough(form, L"移动", [&](IDocument&) -> std::wstring {
        for (tund::IElement* element : SelectedElements()) {
            // A refusal partway also takes back the elements moved before it, since Apply then
            // leaves without committing.
            if (!element->Move(offset()))
                return L"“" + element->GetName() + L"”不能移动";
        }
        return {};
    });
}

void RenameSelection(const Parameters&)
{
    tund::IElement* element = SelectedElements().front();
    Form form(L"重命名");
    const auto name = form.AddText("名称", element->GetName());
    ApplyThrough(form, L"重命名", [&](IDocument& document) {
        // A level's plan keeps going by the level's name.
        for (auto* plan : document.GetOwnedElements<yel::INoltPlanView>(element->GetElementId())) {
            // Compared with the old name, so this loop has to come before the element's own
            // SetName. A plan that was given a different name keeps it.
            if (plan->GetName() == element->GetName())
                plan->SetName(name());
        }
        element->SetName(name());
        return CheckName(*element);
    });
}

void PlaceBuilding(const Parameters&)
{
    yel::ICoordinate* coordinate = SelectedCoordinate();
    const yel::Placement before = coordinate->GetPlacement();
    Form form(L"编辑定位");
    const auto eastWest = form.AddNumber("东西", before.eastWest);
    const auto northSouth = form.AddNumber("南北", before.northSouth);
    const auto elevation = form.AddNumber("高程", before.elevation);
    // Shown in degrees but stored in radians. An untouched field gives back its unrounded value,
    // so confirming does not cut the angle to two decimals.
    const auto angle = form.AddNumber("与正北夹角", qRadiansToDegrees(before.angleToWorldNorth), "°", 2);
    ApplyThrough(form, L"编辑定位", [&](IDocument&) {
        coordinate->SetPlacement({eastWest(), northSouth(), elevation(), qDegreesToRadians(angle())});
        return std::wstring();
    });
}

void DeleteSelection(const Parameters&)
{
    const std::wstring refusal = Apply(L"删除", [](IDocument& document) {
        std::wstring reason;
        // The ids are handed over as a copy, which holds still even if the selection changes
        // during the deletion.
        document.DeleteElements(std::vector(tund::ISelection::Get()->GetElementIds()), &reason);
        return reason;
    });
    if (!refusal.empty())
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Failure, refusal);
}

void MakeUnderlay(const Parameters&)
{
    Apply(L"设为底图", [](IDocument&) {
        tund::IModelView* view = tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelView();
        for (tund::ElementId id : tund::ISelection::Get()->GetElementIds())
            view->AddToUnderlay(id);
        return std::wstring();
    });
}

void Undo(const Parameters&)
{
    // Read before Undo, as the list changes with it. CanUndo has to hold, since back() needs a
    // list that is not empty.
    const std::wstring step = ShownDocument()->GetUndoNames().back();
    if (ShownDocument()->Undo())
        tund::NotificationUtils::PostNotification(tund::NotificationTypes::Information, L"已撤销：" + step);
}

} // namespace

void RegisterEditCommands()
{
    // RenameSelection and PlaceBuilding use the selected element without a null test, so their
    // conditions here must go on ruling out an empty or unsuitable selection.
    Register({
        {L"hostUndoCmd", Undo, CanUndo},
        {L"hostAddLevelCmd", AddLevel, CanEdit},
        {L"hostAddGridCmd", AddGrid, CanEdit},
        {L"hostAddComponentCmd", AddComponent, CanEdit},
        {L"hostMoveCmd", MoveSelection, CanEditSelection},
        {L"hostRenameCmd", RenameSelection, CanRename},
        {L"hostPlaceBuildingCmd", PlaceBuilding, CanEdit, OffersPlacing},
        {L"hostUnderlayCmd", MakeUnderlay, CanEditSelection},
        {L"hostDeleteCmd", DeleteSelection, CanEditSelection},
    });
}

} // namespace host
