/*
 * Keeps a list of element IDs tied to one document and signals when it changes. It is cleared when
 * the current document becomes another one, and IDs that no longer resolve are dropped when its
 * own document changes.
 */
#include <tund/ISelection.h>

#include <tund/HostEvents.h>
#include <tund/IDocumentManager.h>

namespace tund {
namespace {

int CurrentDocumentId()
{
    const IDocument* document = IDocumentManager::Get()->GetCurrentDocument();
    return document ? document->GetRuntimeId() : 0;
}

} // namespace

ElementSet::ElementSet()
{
    QObject::connect(HostEvents::Get(), &HostEvents::currentUiViewChanged, [this] {
        if (CurrentDocumentId() != m_documentId)
            Clear();
    });
    QObject::connect(HostEvents::Get(), &HostEvents::documentChanged, [this](const IDocument* document) {
        if (document->GetRuntimeId() != m_documentId)
            return;
        std::vector<ElementId> remaining;
        std::copy_if(m_ids.begin(), m_ids.end(), std::back_inserter(remaining),
                     [&](ElementId id) { return document->GetElement(id); });
        Set(std::move(remaining));
    });
}

bool ElementSet::Contains(ElementId id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

void ElementSet::Set(std::vector<ElementId> ids)
{
    // Updated even when the IDs are equal, as the same numbers may now belong to another document.
    m_documentId = CurrentDocumentId();
    // Order matters here: 1, 2 and 2, 1 count as different.
    if (ids == m_ids)
        return;
    m_ids = std::move(ids);
    emit HostEvents::Get()->selectionChanged();
}

void ElementSet::Add(ElementId id)
{
    if (Contains(id))
        return;
    // Works on a copy because Set compares with m_ids; adding in place would look like no change
    // and send no signal.
    std::vector<ElementId> ids = m_ids;
    ids.push_back(id);
    Set(std::move(ids));
}

ISelection* ISelection::Get()
{
    static ISelection selection;
    return &selection;
}

IHighlights* IHighlights::Get()
{
    static IHighlights highlights;
    return &highlights;
}

} // namespace tund
