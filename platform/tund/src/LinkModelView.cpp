/*
 * Ties a linked view to its source model view by ownership instead of a separate ID field. The
 * source is read back from the owner list, and the manager finds the view among the elements that
 * the source owns.
 */
#include <tund/ILinkModelView.h>

#include <tund/IDocument.h>
#include <tund/IModelView.h>

namespace tund {
namespace {

const UniIdentity Category(L"LinkModelView");

} // namespace

TUND_REGISTER_ELEMENT(ILinkModelView);

std::vector<ILinkModelView*> ILinkModelView::GetAll(const IDocument& document)
{
    return document.GetElementsByCategory<ILinkModelView>(Category);
}

ILinkModelView::ILinkModelView(std::wstring name, ElementId sourceViewId)
    : ElementOf(Category, std::move(name))
{
    // An invalid source leaves the owner list empty, which GetSourceModelViewId reports as
    // InvalidID.
    if (sourceViewId.IsValid())
        SetOwnerIds({sourceViewId});
}

ElementId ILinkModelView::GetSourceModelViewId() const
{
    return GetOwnerIds().empty() ? ElementId::InvalidID : GetOwnerIds().front();
}

ILinkModelView* ILinkModelViewManager::GetLinkModelView(ElementId modelViewId) const
{
    const std::vector<ILinkModelView*> views = m_document.GetOwnedElements<ILinkModelView>(modelViewId);
    return views.empty() ? nullptr : views.front();
}

void ILinkModelViewManager::CreateLinkModelView(ElementId modelViewId)
{
    // Does nothing if the ID is no model view or already has a linked view, so a second call adds
    // none.
    if (const auto* source = m_document.GetElement<IModelView>(modelViewId); source && !GetLinkModelView(modelViewId))
        m_document.CreateElement<ILinkModelView>(source->GetName(), modelViewId);
}

void ILinkModelViewManager::RemoveAllLinkModelViews()
{
    for (const ILinkModelView* view : GetLinkModelViews())
        m_document.DeleteElement(view->GetElementId());
}

} // namespace tund
