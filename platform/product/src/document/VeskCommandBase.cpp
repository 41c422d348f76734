/*
 * Gives commands a common enabling rule and short ways to the current document, view and model
 * view. IsEnabled applies the document check first and then leaves the decision to IsEnabledImpl.
 */
#include <vesk/VeskCommandBase.h>

#include <tund/ICommandManager.h>
#include <tund/IDocument.h>
#include <tund/IUiDocumentViewManager.h>

namespace vesk {

VeskCommandBase::VeskCommandBase(const std::wstring& commandId, bool modifiesDocument)
    : CommandBase(commandId)
    , m_modifiesDocument(modifiesDocument)
{}

bool VeskCommandBase::IsEnabled() const
{
    const tund::IDocument* document = GetCurrentDocument();
    // A command that modifies nothing, or is independent of the document, skips this check, so its
    // IsEnabledImpl can run with no document open.
    if (IsNeedModifyDocument() && !IsDocumentIndependent() && (!document || document->IsReadOnly()))
        return false;
    return IsEnabledImpl();
}

tund::IDocument* VeskCommandBase::GetCurrentDocument()
{
    return tund::UiDocumentViewUtils::GetCurrentDocument();
}

tund::IUiDocument* VeskCommandBase::GetCurrentUIDoc()
{
    return tund::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
}

tund::IUiView* VeskCommandBase::GetCurrentUIView()
{
    return tund::IUiDocumentViewManager::Get()->GetCurrentUiView();
}

tund::IModelView* VeskCommandBase::GetCurrentModelView()
{
    const tund::IUiView* view = GetCurrentUIView();
    // Null when no view is current, so callers must check.
    return view ? view->GetModelView() : nullptr;
}

bool VeskCommandBase::RunChildCommand(const std::wstring& commandId, const tund::CommandParameters& parameters)
{
    return tund::ICommandManager::Get()->SendCommand(commandId, parameters);
}

} // namespace vesk
