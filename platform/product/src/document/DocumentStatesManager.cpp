/*
 * Answers whether a document is local or a cloud work unit, remembering the second answer by
 * runtime id. A remembered state wins over the dataset manager until ClearDocumentState drops it.
 */
#include <yel/DocumentStatesManager.h>

#include <tund/IDataset.h>
#include <tund/IDocument.h>

namespace yel {

DocumentStatesManager* DocumentStatesManager::Get()
{
    static DocumentStatesManager manager;
    return &manager;
}

DocumentState DocumentStatesManager::GetDocumentState(const tund::IDocument* document) const
{
    // A null document has the state None, so IsCollaborationDocument gives false for it.
    if (!document)
        return DocumentState::None;
    if (const auto settled = m_settledStates.find(document->GetRuntimeId()); settled != m_settledStates.end())
        return settled->second;

    // A local document can still be given a work-unit record, so only the other answer is kept.
    if (!tund::IDatasetManager::Get()->GetDataset(document))
        return DocumentState::Local;
    return m_settledStates[document->GetRuntimeId()] = DocumentState::CloudWorkUnit;
}

void DocumentStatesManager::ClearDocumentState(const tund::IDocument* document)
{
    // The next GetDocumentState for this document asks the dataset manager again.
    if (document)
        m_settledStates.erase(document->GetRuntimeId());
}

bool YelDocumentUtils::IsCollaborationDocument(const tund::IDocument* document)
{
    return DocumentStatesManager::Get()->GetDocumentState(document) == DocumentState::CloudWorkUnit;
}

} // namespace yel
