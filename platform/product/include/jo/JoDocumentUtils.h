#pragma once

namespace tund {
class IDocument;
}

namespace jo::JoDocumentUtils {

/// Both give the document its window and make it the current one.
void PrepareUiForNewDocument(tund::IDocument* document);
void PrepareUiForOpenDocument(tund::IDocument* document);

} // namespace jo::JoDocumentUtils
