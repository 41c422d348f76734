/*
 * Shows a linked document inside a host view, with colours and visibility that can be overridden
 * by category and by system type. Creating a wrapper picks the linked view that best fits the host
 * view. The two style maps are then set together, and StyleOf merges them for both drawing and
 * filtering. The helpers at the end build such maps from the settings and hidden items of the host
 * document.
 */
#include <vesk/IMepLinkViewWrapper.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>
#include <tund/IDocument.h>
#include <vesk/Component.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/ZeltModelViewVisibilityFilterNew.h>
#include <yel/INoltPlanView.h>

namespace vesk {
namespace {

/// The lower, the better the linked view stands for the host's.
double Distance(const tund::ILinkDocumentElement& link, const tund::IModelView& host, const tund::IModelView& linked)
{
    const auto* hostPlan = dynamic_cast<const yel::INoltPlanView*>(&host);
    const auto* linkedPlan = dynamic_cast<const yel::INoltPlanView*>(&linked);
    // Unless both views are plans, only the names count: equal names give 0, others 1.
    if (!hostPlan || !linkedPlan)
        return host.GetName() == linked.GetName() ? 0 : 1;
    const tund::Vector3d floor{0, 0, linkedPlan->GetElevation()};
    // The linked floor is first brought into host coordinates. With a linked plan at 3000, a link
    // raised by 500 and a host plan at 3600, the distance is 100.
    return std::abs(tund::Vector3dUtils::TransformPoint(floor, link.GetTransform()).z - hostPlan->GetElevation());
}

// Considers only views of the host view's type. InvalidID means that the linked document is not
// loaded or has no such view.
tund::ElementId PickLinkedView(const tund::ILinkDocumentElement& link, const tund::IModelView& hostView)
{
    if (!link.GetLinkedDocument())
        return tund::ElementId::InvalidID;
    const tund::IModelView* best = nullptr;
    for (const tund::IModelView* view : tund::IModelView::GetAllModelViews(link.GetLinkedDocument())) {
        // The strict comparison keeps the first of several equally near views.
        if (view->GetViewTypeName() == hostView.GetViewTypeName() &&
            (!best || Distance(link, hostView, *view) < Distance(link, hostView, *best)))
            best = view;
    }
    return best ? best->GetElementId() : tund::ElementId::InvalidID;
}

MepViewGraphicsStyleData StyleFor(const MepStyleMap& styles, const tund::UniIdentity& key)
{
    const auto style = styles.find(key);
    return style == styles.end() ? MepViewGraphicsStyleData() : style->second;
}

MepStyleMap ToStyles(const SpecialtySettings::Colors& colors, const std::set<tund::UniIdentity>& furtherKeys)
{
    MepStyleMap styles;
    for (const auto& [name, color] : colors)
        styles[tund::UniIdentity(name)].color = color;
    // Adds keys that have no colour, with a default style. try_emplace leaves an entry alone if
    // the loop above has already coloured it.
    for (const tund::UniIdentity& key : furtherKeys)
        styles.try_emplace(key);
    return styles;
}

ZeltModelViewVisibilityFilterNew::Hidden HiddenIn(const tund::IModelView& view)
{
    return ZeltModelViewVisibilityFilterNew::GetHidden(*view.GetDocument(), view.GetElementId());
}

} // namespace

TUND_REGISTER_ELEMENT(IMepLinkViewWrapper);

void MepViewGraphicsStyleData::Serialize(tund::Archive& archive)
{
    archive(color, visible);
}

// The linked view is picked once, here; the choice is not repeated when the host view or the link
// changes later.
IMepLinkViewWrapper* IMepLinkViewWrapper::Create(const tund::ILinkDocumentElement& link,
                                                 const tund::IModelView& hostView)
{
    return link.GetDocument()->CreateElement<IMepLinkViewWrapper>(link.GetElementId(), hostView.GetElementId(),
                                                                  PickLinkedView(link, hostView));
}

IMepLinkViewWrapper::IMepLinkViewWrapper(tund::ElementId linkId, tund::ElementId hostViewId,
                                         tund::ElementId linkedViewId)
    : ElementOf(linkId, hostViewId, linkedViewId)
{}

// Replaces both maps as a whole, so entries missing from the new maps fall back to the default
// style.
void IMepLinkViewWrapper::OverrideStyles(MepStyleMap modelObjects, MepStyleMap systemTypes)
{
    Touch();
    m_modelObjects = std::move(modelObjects);
    m_systemTypes = std::move(systemTypes);
}

// The colour of the system type wins over that of the category, but either one can hide the
// element. If the system type is red and visible and the category blue and hidden, the result is
// red and hidden.
MepViewGraphicsStyleData IMepLinkViewWrapper::StyleOf(const tund::IElement& element) const
{
    const tund::UniIdentity systemType(element.GetParameter(SystemTypeParameter).value_or(L""));
    const MepViewGraphicsStyleData ofSystem = StyleFor(m_systemTypes, systemType);
    const MepViewGraphicsStyleData ofCategory = StyleFor(m_modelObjects, element.GetCategory());
    return {ofSystem.color ? ofSystem.color : ofCategory.color, ofSystem.visible && ofCategory.visible};
}

bool IMepLinkViewWrapper::Shows(const tund::IElement& element) const
{
    return StyleOf(element).visible;
}

void IMepLinkViewWrapper::AdjustStyle(const tund::IElement& element, tund::DrawStyle& style) const
{
    // Replaces any earlier line colour, even with none. Component::Draw fills in a colour from the
    // settings when it finds none.
    style.lineColor = StyleOf(element).color;
}

void IMepLinkViewWrapper::Serialize(tund::Archive& archive)
{
    ILinkModelViewProxy::Serialize(archive);
    archive(m_modelObjects, m_systemTypes);
}

std::vector<IMepLinkViewWrapper*>
MepLinkViewUtils::GetLinkViewsFromHostByLinkDocumentId(const tund::IDocument& document, tund::ElementId linkId)
{
    return document.GetOwnedElements<IMepLinkViewWrapper>(linkId);
}

MepStyleMap MepLinkGrpahicsSytleUtils::GetMainDocModelObject(const tund::IModelView& view)
{
    // A copy of its own, since categories are added to it below.
    auto hidden = HiddenIn(view);
    // Takes the part before the first slash as the category: "Pipe/Round" gives "Pipe". A code
    // without a slash is taken whole, because find then returns npos.
    for (const std::wstring& code : hidden.standardCodes)
        hidden.categories.emplace(code.substr(0, code.find(L'/')));
    return ToStyles(SpecialtySettings::Read(view.GetDocument()).objectStyles, hidden.categories);
}

MepStyleMap MepLinkGrpahicsSytleUtils::GetMainDocSystemTypeGraphicsStyleData(const tund::IModelView& view)
{
    return ToStyles(SpecialtySettings::Read(view.GetDocument()).systemTypes, HiddenIn(view).systemTypes);
}

} // namespace vesk
