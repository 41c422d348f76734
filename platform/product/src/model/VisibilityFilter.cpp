#include <vesk/ZeltModelViewVisibilityFilterNew.h>

#include <tund/Archive.h>
#include <tund/IDocument.h>
#include <vesk/Component.h>

namespace vesk {
namespace {

using Filter = ZeltModelViewVisibilityFilterNew;

/// A document gets its filter when a view first hides something.
Filter* FindFilter(const tund::IDocument& document)
{
    const std::vector<Filter*> filters = document.GetElementsByCategory<Filter>(Filter::Category);
    return filters.empty() ? nullptr : filters.front();
}

} // namespace

TUND_REGISTER_ELEMENT(ZeltModelViewVisibilityFilterNew);

void Filter::Hidden::Serialize(tund::Archive& archive)
{
    archive(categories, systemTypes, standardCodes);
}

Filter::Hidden Filter::GetHidden(const tund::IDocument& document, tund::ElementId modelViewId)
{
    const Filter* filter = FindFilter(document);
    return filter && filter->m_hiddenByView.count(modelViewId) ? filter->m_hiddenByView.at(modelViewId) : Hidden();
}

void Filter::SetHidden(tund::IDocument& document, tund::ElementId modelViewId, Hidden hidden)
{
    Filter* filter = FindFilter(document);
    if (!filter)
        filter = document.CreateElement<Filter>();
    filter->Touch();
    filter->m_hiddenByView[modelViewId] = std::move(hidden);
}

std::wstring Filter::QualifiedCodeOf(const tund::IElement& element)
{
    return element.GetCategory().GetGuidString() + L"/" + element.GetParameter(StandardCodeParameter).value_or(L"");
}

Filter::ZeltModelViewVisibilityFilterNew()
    : ElementOf(L"ZeltModelViewVisibilityFilterNew")
{}

bool Filter::Hides(tund::ElementId modelViewId, const tund::IElement& element) const
{
    const auto entry = m_hiddenByView.find(modelViewId);
    if (entry == m_hiddenByView.end() || !dynamic_cast<const Component*>(&element))
        return false;
    const Hidden& hidden = entry->second;
    const std::optional<std::wstring> systemType = element.GetParameter(SystemTypeParameter);
    return hidden.categories.count(element.GetCategory()) || hidden.standardCodes.count(QualifiedCodeOf(element)) ||
           (systemType && hidden.systemTypes.count(tund::UniIdentity(*systemType)));
}

void Filter::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_hiddenByView);
}

} // namespace vesk
