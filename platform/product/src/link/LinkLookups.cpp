/*
 * Finds links and their types by dataset id, and reads from them or from the cloud project what
 * belongs to a dataset. The element lookup is the base: the type lookup goes through it, and the
 * code lookup goes through the type. Misses along this path come back as null, an empty string or
 * an empty list rather than as errors.
 */
#include <vesk/VeskRoxUtils.h>

#include <rox/ICollaborationProjectManager.h>
#include <rox/IDataset.h>
#include <tund/IDocument.h>
#include <tund/IDocumentManager.h>
#include <tund/StringUtil.h>
#include <yel/BuiltInCategoryUniIdentities.h>

namespace vesk {

using tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT;

tund::ILinkDocumentElement* VeskRoxUtils::GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                                            const std::wstring& datasetId)
{
    if (!document)
        return nullptr;
    for (auto* link : document->GetElementsByCategory<tund::ILinkDocumentElement>(BICU_LINK_DOCUMENT_ELEMENT)) {
        // GetDatasetIdByElement gives an empty string for a link without a type, so without the
        // type check such a link would match an empty datasetId. The first match wins.
        if (link->GetElementType() && GetDatasetIdByElement(link) == datasetId)
            return link;
    }
    return nullptr;
}

tund::ILinkDocumentType* VeskRoxUtils::GetLinkDocumentTypeByDatasetId(const tund::IDocument* document,
                                                                      const std::wstring& datasetId)
{
    const tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    return link ? link->GetElementType() : nullptr;
}

// Null, an element that is not a link, and a link without a type all give an empty string.
std::wstring VeskRoxUtils::GetDatasetIdByElement(const tund::IElement* element)
{
    const auto* link = dynamic_cast<const tund::ILinkDocumentElement*>(element);
    const tund::ILinkDocumentType* type = link ? link->GetElementType() : nullptr;
    return type ? type->GetDatasetId() : std::wstring();
}

SpecialtyType VeskCollaborationWithNetworkUtils::GetSpecialtyTypeByDatasetId(const std::wstring& datasetId)
{
    return static_cast<SpecialtyType>(rox::IDataset::Create(tund::StringUtil::ToString(datasetId))->GetTypeCode());
}

std::wstring VeskRoxUtils::GetSpecialtyNameByDatasetId(const std::wstring& datasetId)
{
    return rox::ICollaborationProjectManager::Get()
        ->GetDatasetDescription(tund::StringUtil::ToString(datasetId))
        .specialty;
}

const std::set<tund::UniIdentity>& VeskRoxUtils::GetHiddenCategory()
{
    using namespace yel::BuiltInCategoryUniIdentities;
    static const std::set<tund::UniIdentity> categories{BICU_NEW_ELEVATION, BICU_NEW_GRID, BICU_COORDINATE};
    return categories;
}

// Lists the codes whatever the action of each child filter. For a type made by LinkDataset these
// are the codes that were left out, not those that were loaded.
std::vector<std::wstring> VeskRoxUtils::GetSubFilterDataCodes(const tund::ILinkDocumentType& type)
{
    std::vector<std::wstring> codes;
    if (const auto* filter = tund::IDatasetFilterManager::FindFilter(*type.GetDocument(), type.GetFilterName())) {
        for (const tund::IDatasetActionFilter& child : filter->GetChildren())
            codes.push_back(child.code);
    }
    return codes;
}

// Looks in the current document only. An empty list can mean no document, no such link, or a link
// without a filter.
std::vector<std::wstring> VeskRoxUtils::GetStandCodesBydatasetId(const std::wstring& datasetId)
{
    const tund::IDocument* document = tund::IDocumentManager::Get()->GetCurrentDocument();
    const tund::ILinkDocumentType* type = document ? GetLinkDocumentTypeByDatasetId(document, datasetId) : nullptr;
    return type ? GetSubFilterDataCodes(*type) : std::vector<std::wstring>();
}

} // namespace vesk
