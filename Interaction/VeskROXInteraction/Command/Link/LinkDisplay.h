#pragma once

namespace tund {
class IDocument;
class ILinkDocumentElement;
} // namespace tund

// What the document shows of a link. Each function works inside its caller's transaction.
namespace vesk {

/// Makes a new link visible, but for the elements that its specialty is not to bring along.
void HideLinkTarget(tund::ILinkDocumentElement& link);

/// Shows or hides the link with its proxies and their tags. Proxies of the hidden categories stay hidden.
void SetLinkVisible(tund::ILinkDocumentElement& link, bool visible);

/// Has every view draw the link as it draws the document's own elements now.
void CreateLinkViewForEachModelViewByVESK(const tund::ILinkDocumentElement& link);

/// Removes the link views whose view the linked version lacks.
bool UpdateLinkViews(const tund::ILinkDocumentElement& link);

/// Brings the tags on the elements of all links up to date.
void UpdateTagsOnLinks(const tund::IDocument& document);

/// The same, after removing the tags whose target is gone.
void UpdateProxyElementTagInstances(tund::IDocument& document);

} // namespace vesk
