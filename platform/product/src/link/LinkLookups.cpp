#include <vesk/VeskRoxUtils.h>

#include <tund/IDocument.h>
#include <tund/IDocumentManager.h>
#include <tund/ILinkDocument.h>

namespace vesk {

using tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT;

tund::ILinkDocumentElement* VeskRoxUtils::GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                                            const std::wstring& datasetId)
{
    if (!document)
        return nullptr;
    for (auto* link : document->GetElementsByCategory<tund::ILinkDocumentElement>(BICU_LINK_DOCUMENT_ELEMENT)) {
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

std::wstring VeskRoxUtils::GetDatasetIdByElement(const tund::IElement* element)
{
    const auto* link = dynamic_cast<const tund::ILinkDocumentElement*>(element);
    const tund::ILinkDocumentType* type = link ? link->GetElementType() : nullptr;
    return type ? type->GetDatasetId() : std::wstring();
}

std::vector<std::wstring> VeskRoxUtils::GetStandCodesBydatasetId(const std::wstring& datasetId)
{
    const tund::IDocument* document = tund::IDocumentManager::Get()->GetCurrentDocument();
    const tund::ILinkDocumentType* type = document ? GetLinkDocumentTypeByDatasetId(document, datasetId) : nullptr;
    return type ? type->GetLeftOutCodes() : std::vector<std::wstring>();
}

} // namespace vesk
