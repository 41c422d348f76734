/*
 * Registers the commands that tag the selected elements, hide elements like the selected one in
 * the current view, and clear that view's filter again. The two display commands edit a Hidden
 * record kept for the view: hiding reads it, adds an entry and writes it back, while showing all
 * writes an empty one. The changes run through Apply or ApplyThrough, so they become undo steps.
 */
#include "Editing.h"
#include "HostCommand.h"

#include <tag/IIndependentTag.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/Component.h>
#include <vesk/ZeltModelViewVisibilityFilterNew.h>

namespace host {
namespace {

using Parameters = tund::CommandParameters;
using Filter = vesk::ZeltModelViewVisibilityFilterNew;

tund::ElementId CurrentViewId()
{
    return tund::IUiDocumentViewManager::Get()->GetCurrentUiView()->GetModelViewId();
}

bool OffersTagging()
{
    const auto selected = SelectedElements();
    const auto hasShape = [](const tund::IElement* element) { return !element->GetBoundingBox().IsEmpty(); };
    // all_of is true of an empty selection, which therefore needs its own test.
    return !selected.empty() && std::all_of(selected.begin(), selected.end(), hasShape);
}

bool OffersHiding()
{
    const auto selected = SelectedElements();
    return selected.size() == 1 && dynamic_cast<const vesk::Component*>(selected.front());
}

void TagSelection(const Parameters&)
{
    Apply(L"标注", [](tund::IDocument&) {
        for (const tund::IElement* element : SelectedElements())
            tag::IIndependentTag::Create(*element);
        return std::wstring();
    });
}

void HideInView(const Parameters&)
{
    // The form gives back the index of the choice, so these stand in the order of its labels.
    enum Likeness { Category, SystemType, StandardCode };

    const tund::IElement& sample = *SelectedElements().front();
    Form form(L"在视图中隐藏");
    const auto likeness = form.AddChoice("隐藏相同的", {"类别", "系统类型", "标准编码"});
    ApplyThrough(form, L"在视图中隐藏", [&](tund::IDocument& document) -> std::wstring {
        // SetHidden replaces the whole record; without reading the present one first, hiding pipes
        // after ducts would bring the ducts back.
        Filter::Hidden hidden = Filter::GetHidden(document, CurrentViewId());
        if (likeness() == Category)
            hidden.categories.insert(sample.GetCategory());
        else if (likeness() == StandardCode)
            hidden.standardCodes.insert(Filter::QualifiedCodeOf(sample));
        else if (const auto systemType = sample.GetParameter(vesk::SystemTypeParameter))
            hidden.systemTypes.emplace(*systemType);
        else
            return L"“" + sample.GetName() + L"”不属于任何系统";
        Filter::SetHidden(document, CurrentViewId(), std::move(hidden));
        // The sample matches the entry just made from it, so it would stay selected while out of
        // sight.
        tund::ISelection::Get()->Clear();
        return {};
    });
}

void ShowAllInView(const Parameters&)
{
    Apply(L"显示全部构件", [](tund::IDocument& document) {
        Filter::SetHidden(document, CurrentViewId(), {});
        return std::wstring();
    });
}

} // namespace

void RegisterDisplayCommands()
{
    Register({
        {L"hostTagCmd", TagSelection, CanEdit, OffersTagging},
        {L"hostHideInViewCmd", HideInView, CanEdit, OffersHiding},
        {L"hostShowAllInViewCmd", ShowAllInView, CanEdit},
    });
}

} // namespace host
