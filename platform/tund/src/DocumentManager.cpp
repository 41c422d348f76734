/*
 * Keeps the open documents in one list shared by the whole process and tracks which user document
 * is current. Opening appends to the list and then raises the Opened event. Closing first tells
 * listeners, while the document is still listed, and then takes it out of the list, the views and
 * the dataset manager. The other two closing methods go through CloseDocument, so they follow the
 * same order.
 */
#include <tund/IDocumentManager.h>

#include <tund/HostEvents.h>
#include <tund/IAction.h>
#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>

namespace tund {

IDocumentManager* IDocumentManager::Get()
{
    static IDocumentManager manager;
    return &manager;
}

std::vector<IDocument*> IDocumentManager::GetAllDocuments() const
{
    std::vector<IDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

IDocument* IDocumentManager::OpenDocument(std::shared_ptr<IDocument> document, DocumentKind kind)
{
    IDocument* opened = m_documents.emplace_back(std::move(document)).get();
    opened->SetKind(kind);
    if (opened->IsUserDocument())
        m_current = opened;
    m_documentEvent.Raise(DocumentEvent{DocumentEventType::Opened, opened});
    return opened;
}

bool IDocumentManager::CloseDocument(int runtimeId)
{
    const auto entry = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const auto& document) { return document->GetRuntimeId() == runtimeId; });
    if (entry == m_documents.end())
        return false;
    // This shared pointer keeps the document alive after it leaves the list, because the later
    // steps still use its address.
    const std::shared_ptr<IDocument> document = *entry;

    // A read-only work unit cannot be saved, so what was changed in it is kept as a rescued copy.
    if (document->IsUserDocument() && document->IsReadOnly() && document->IsModified()) {
        if (IDataset* dataset = IDatasetManager::Get()->GetDataset(document.get()))
            dataset->RescueUnsavedEdits();
    }

    IUiDocumentViewManager* windows = IUiDocumentViewManager::Get();
    if (IUiDocument* uiDocument = windows->GetUiDocument(runtimeId)) {
        // Running actions are cancelled only when the closing document is the one in the current
        // view.
        if (uiDocument == windows->GetCurrentUiDocument())
            ActionStack::Get()->CancelAll();
        emit HostEvents::Get()->uiDocumentAboutToClose(uiDocument);
    }
    m_documentEvent.Raise(DocumentEvent{DocumentEventType::Closing, document.get()});

    // Looks the document up again by value, since an event handler may have changed the list and
    // invalidated the iterator found above.
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
    if (m_current == document.get())
        m_current = nullptr;
    windows->Remove(runtimeId);
    // Runs after the view is removed, so the current view is one that remains; with none left, the
    // current document stays null.
    if (const IUiDocument* shown = windows->GetCurrentUiDocument(); shown && !m_current)
        m_current = shown->GetDocument();
    IDatasetManager::Get()->Forget(document.get());
    return true;
}

void IDocumentManager::CloseCurrentDocument()
{
    if (m_current)
        CloseDocument(m_current->GetRuntimeId());
}

void IDocumentManager::CloseAllDocuments()
{
    while (!m_documents.empty())
        CloseDocument(m_documents.back()->GetRuntimeId());
}

} // namespace tund
