/*
 * Controls how a link appears in the host document: the visibility of the link, its proxies and
 * tags, the styles of its link views, and the text of the tags on linked elements. SetLinkVisible
 * sets the general state, and HideLinkTarget builds on it by hiding further proxies according to
 * the specialty. After a version change, UpdateLinkViews and UpdateProxyElementTagInstances delete
 * the link views and tags that have lost their counterpart.
 */
#include "Command/Link/LinkDisplay.h"

#include "VeskGuard.h"

#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <vesk/Component.h>
#include <vesk/IMepLinkViewWrapper.h>
#include <vesk/VeskRoxUtils.h>
#include <vesk/VeskTagFilted.h>
#include <vesk/ZeltModelViewVisibilityFilterNew.h>

namespace vesk {
namespace {

bool HasHiddenCategory(const tund::IElement& element)
{
    return VeskRoxUtils::GetHiddenCategory().count(element.GetCategory()) > 0;
}

// For Mep the hidden categories decide, for Architecture and Structure the standard code does.
// Proxies of any other specialty are not hidden by this test.
bool IsHiddenWhenLinked(const tund::ILinkElementProxy& proxy, SpecialtyType specialty)
{
    if (specialty == SpecialtyType::Mep)
        return HasHiddenCategory(proxy);
    if (specialty != SpecialtyType::Architecture && specialty != SpecialtyType::Structure)
        return false;
    const std::optional<std::wstring> code = proxy.GetParameter(StandardCodeParameter);
    // An optional without a value is unequal to both strings, so a proxy without the parameter
    // stays visible.
    return code == L"17950500" || code == L"17600000";
}

/// Marks the entries that are listed, or whose key one of the standard codes contains.
void OverriddenVisibleDataSet(MepStyleMap& styles, const std::set<tund::UniIdentity>& hiddenKeys,
                              const std::set<std::wstring>& hiddenCodes = {})
{
    for (auto& [key, style] : styles) {
        const auto namesKey = [&text = key.GetGuidString()](const std::wstring& code) {
            return code.find(text) != std::wstring::npos;
        };
        // The key's text is looked for inside each code, not the reverse: code "xaby" hides key
        // "ab", but code "ab" does not hide key "xaby".
        if (hiddenKeys.count(key) || std::any_of(hiddenCodes.begin(), hiddenCodes.end(), namesKey))
            style.SetIsVisible(false);
    }
}

} // namespace

void HideLinkTarget(tund::ILinkDocumentElement& link)
{
    const SpecialtyType specialty = VeskRoxUtils::GetSpecialtyType(link.GetElementType());
    // This must come before the loop, because SetLinkVisible may make proxies visible again and
    // would undo the hiding below.
    SetLinkVisible(link, true);
    for (tund::ILinkElementProxy* proxy : link.GetProxies()) {
        if (IsHiddenWhenLinked(*proxy, specialty))
            proxy->GetStatus().SetIsVisible(false);
    }
}

void SetLinkVisible(tund::ILinkDocumentElement& link, bool visible)
{
    // When the link already has the wanted state, neither its proxies nor its tags are touched.
    if (link.GetStatus().IsVisible() == visible)
        return;
    link.GetStatus().SetIsVisible(visible);
    for (tund::ILinkElementProxy* proxy : link.GetProxies())
        proxy->GetStatus().SetIsVisible(visible && !HasHiddenCategory(*proxy));
    for (const auto& [tag, proxy] : VeskTagFilted::CollectedTagInstancesTargProxyElement(*link.GetDocument())) {
        // The tags are collected from the whole host document, so those on other links have to be
        // passed over.
        if (proxy->GetLinkDocumentElement() == &link)
            tag->GetStatus().SetIsVisible(visible);
    }
}

void CreateLinkViewForEachModelViewByVESK(const tund::ILinkDocumentElement& link)
{
    for (const tund::IModelView* view : tund::IModelView::GetAllModelViews(link.GetDocument())) {
        const auto hidden = ZeltModelViewVisibilityFilterNew::GetHidden(*link.GetDocument(), view->GetElementId());
        MepStyleMap modelObjects = MepLinkGrpahicsSytleUtils::GetMainDocModelObject(*view);
        OverriddenVisibleDataSet(modelObjects, hidden.categories, hidden.standardCodes);
        MepStyleMap systemTypes = MepLinkGrpahicsSytleUtils::GetMainDocSystemTypeGraphicsStyleData(*view);
        OverriddenVisibleDataSet(systemTypes, hidden.systemTypes);
        IMepLinkViewWrapper::Create(link, *view)->OverrideStyles(std::move(modelObjects), std::move(systemTypes));
    }
}

bool UpdateLinkViews(const tund::ILinkDocumentElement& link)
{
    const tund::IDocument* linked = link.GetLinkedDocument();
    VESK_CHECK(linked, "pLinkDoc is null", return false);
    const bool hasViews = !tund::IModelView::GetAllModelViews(linked).empty();

    tund::IDocument& document = *link.GetDocument();
    std::vector<tund::ElementId> stale;
    for (const auto* linkView : MepLinkViewUtils::GetLinkViewsFromHostByLinkDocumentId(document, link.GetElementId())) {
        // If the linked document has views, a link view is stale when its linked view is not found
        // there. If it has none, only the link views that do refer to a linked view are stale, and
        // the others stay.
        if (hasViews ? !linked->GetElement<tund::IModelView>(linkView->GetLinkedViewId()) : linkView->HasLinkedView())
            stale.push_back(linkView->GetElementId());
    }
    document.DeleteElements(stale);
    return true;
}

void UpdateTagsOnLinks(const tund::IDocument& document)
{
    for (const auto& [tag, proxy] : VeskTagFilted::CollectedTagInstancesTargProxyElement(document)) {
        if (proxy->GetTargetElement())
            tag->UpdateText();
    }
}

void UpdateProxyElementTagInstances(tund::IDocument& document)
{
    // The ids are gathered first and deleted after the loop, so that no tag disappears while the
    // tags are being walked.
    std::vector<tund::ElementId> orphans;
    for (const tag::IIndependentTag* tag : VeskTagFilted::CollectedTagInstances(document)) {
        if (!document.GetElement(tag->GetTargetId()))
            orphans.push_back(tag->GetElementId());
    }
    document.DeleteElements(orphans);
    UpdateTagsOnLinks(document);
}

} // namespace vesk
