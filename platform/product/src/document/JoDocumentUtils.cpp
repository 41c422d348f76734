/*
 * Opens a document in the UI, treating new and existing documents alike; a null document is
 * ignored.
 */
#include <jo/JoDocumentUtils.h>

#include <tund/IUiDocumentViewManager.h>

namespace jo {

void JoDocumentUtils::PrepareUiForNewDocument(tund::IDocument* document)
{
    PrepareUiForOpenDocument(document);
}

void JoDocumentUtils::PrepareUiForOpenDocument(tund::IDocument* document)
{
    if (document)
        tund::IUiDocumentViewManager::Get()->OpenUiDocument(document);
}

} // namespace jo
