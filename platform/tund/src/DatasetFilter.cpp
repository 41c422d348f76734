/*
 * Stores load filters as elements of a document and decides with them which elements are admitted.
 * IDatasetFilterManager finds, adds and deletes the filters by name, while Admits tests an element
 * against a filter's ordered children.
 */
#include <tund/IDatasetFilter.h>

#include <tund/Archive.h>
#include <tund/IDocument.h>

namespace tund {
namespace {

const UniIdentity Category(L"DatasetFilter");

} // namespace

TUND_REGISTER_ELEMENT(IDatasetLogicalOrFilter);

void IDatasetActionFilter::Serialize(Archive& archive)
{
    archive(parameter, code, action);
}

IDatasetLogicalOrFilter::IDatasetLogicalOrFilter(std::wstring datasetId, std::vector<IDatasetActionFilter> children)
    : ElementOf(Category)
    , m_datasetId(std::move(datasetId))
    , m_children(std::move(children))
{}

// The first child whose code equals the element's parameter decides, so order matters. If none
// matches, the element passes only when no child says Load: a lone Load rule for code A turns code
// B away, while a lone excluding rule for A lets B through.
bool IDatasetLogicalOrFilter::Admits(const IElement& element) const
{
    bool listsWhatToLoad = false;
    for (const IDatasetActionFilter& child : m_children) {
        const bool loads = child.action == FilterAction::Load;
        if (element.GetParameter(child.parameter) == child.code)
            return loads;
        listsWhatToLoad |= loads;
    }
    return !listsWhatToLoad;
}

void IDatasetLogicalOrFilter::Serialize(Archive& archive)
{
    IElement::Serialize(archive);
    // The base data goes first; reading follows the same order.
    archive(m_datasetId, m_children);
}

std::vector<IDatasetFilter*> IDatasetFilterManager::GetFilters(const IDocument& document)
{
    return document.GetElementsByCategory<IDatasetFilter>(Category);
}

const IDatasetFilter* IDatasetFilterManager::FindFilter(const IDocument& document, const std::wstring& name)
{
    for (const IDatasetFilter* filter : GetFilters(document)) {
        if (filter->GetName() == name)
            return filter;
    }
    return nullptr;
}

const IDatasetFilter& IDatasetFilterManager::AddFilter(IDocument& document, const std::wstring& datasetId,
                                                       std::vector<IDatasetActionFilter> children)
{
    auto* filter = document.CreateElement<IDatasetFilter>(datasetId, std::move(children));
    // The element id makes the default name distinct within the document: element 42 becomes
    // "Filter42".
    filter->SetName(L"Filter" + std::to_wstring(filter->GetElementId().AsInt64()));
    return *filter;
}

bool IDatasetFilterManager::DeleteFilter(IDocument& document, const std::wstring& name)
{
    const IDatasetFilter* filter = FindFilter(document, name);
    return filter && document.DeleteElement(filter->GetElementId());
}

} // namespace tund
