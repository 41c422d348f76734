/*
 * Answers whether a view type suits a datum kind and whether a batch can begin.
 */
#include "VeskDatumCommandBase.h"

#include "VeskGuard.h"

#include <tund/IModelView.h>
#include <tund/ISelection.h>

namespace vesk {

DatumCommandBase::DatumCommandBase(const std::wstring& commandId, DatumKind kind)
    : VeskCommandBase(commandId)
    , m_kind(kind)
{}

bool DatumCommandBase::IsEditedIn(const tund::IModelView& view) const
{
    const std::wstring& type = view.GetViewTypeName();
    return type == tund::ViewTypeNames::Elevation || type == tund::ViewTypeNames::Section ||
           (type == tund::ViewTypeNames::Plan && m_kind == DatumKind::Grid);
}

bool DatumCommandBase::IsEditedInCurrentView() const
{
    // Having no document is answered quietly, whereas a document without a model view goes through
    // VESK_CHECK.
    if (!GetCurrentDocument())
        return false;
    const tund::IModelView* view = GetCurrentModelView();
    VESK_CHECK(view, "pModelView为空", return false);
    return IsEditedIn(*view);
}

const std::vector<tund::ElementId>& DatumCommandBase::GetSelection()
{
    return tund::ISelection::Get()->GetElementIds();
}

bool DatumCommandBase::CanStartBatch(const char* warningOfTooFew)
{
    VESK_CHECK(GetCurrentDocument(), "pDoc为空", return false);
    VESK_CHECK(GetCurrentModelView(), "pModelView为空", return false);
    // Relies on the check above, as the view is dereferenced here.
    VESK_CHECK(GetCurrentModelView()->HasPlane(), "opPlane为空", return false);
    // Counts selected elements of whatever kind, so one grid and one wall pass. Callers have to
    // filter by kind themselves.
    VESK_CHECK(GetSelection().size() >= 2, warningOfTooFew, return false);
    return true;
}

} // namespace vesk
