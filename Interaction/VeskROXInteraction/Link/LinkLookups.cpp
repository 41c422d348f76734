#include "Link/VeskCollaborationDatasetUtil.h"

#include "VeskGuard.h"

#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/StringUtil.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk {

tund::ILinkDocumentElement* CollaborationDatasetUtil::GetLinkDocumentElementByDatasetId(tund::IDocument* document,
                                                                                        const std::wstring& datasetId)
{
    VESK_CHECK(document, "pDoc is nullptr", return nullptr);
    return VeskRoxUtils::GetLinkDocumentElementByDatasetId(document, datasetId);
}

const tund::ILinkDocumentElement*
CollaborationDatasetUtil::GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                            const std::wstring& datasetId)
{
    VESK_CHECK(document, "pDoc is nullptr", return nullptr);
    return VeskRoxUtils::GetLinkDocumentElementByDatasetId(document, datasetId);
}

tund::ILinkDocumentType* CollaborationDatasetUtil::GetLinkDocumentTypeByDatasetId(tund::IDocument* document,
                                                                                  const std::wstring& datasetId)
{
    const tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    return link ? link->GetElementType() : nullptr;
}

std::wstring CollaborationDatasetUtil::GetDatasetIdByElement(const tund::ILinkDocumentElement* element)
{
    VESK_CHECK(!element || element->GetDocument(), "pElement->GetDocument()为空", return {});
    return VeskRoxUtils::GetDatasetIdByElement(element);
}

std::vector<LinkedWorkUnitInfo> CollaborationDatasetUtil::GetLinkedWorkUnits(const tund::IDocument* document,
                                                                             const std::wstring&)
{
    VESK_CHECK(document, "pDoc is nullptr", return {});

    std::vector<LinkedWorkUnitInfo> links;
    for (const auto* link : document->GetElementsByCategory<const tund::ILinkDocumentElement>(
             tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT)) {
        const tund::ILinkDocumentType* type = link->GetElementType();
        if (!type)
            continue;
        const rox::DatasetDescription description = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(
            tund::StringUtil::ToString(type->GetDatasetId()));
        VESK_CHECK(!description.id.empty(), "获取工作单元信息失败!", continue);
        links.push_back({link->GetStatus().IsVisible(), tund::StringUtil::ToWString(description.id),
                         type->GetDatasetId(), type->GetDatasetVersion(), type->GetName(),
                         VeskRoxUtils::GetSubFilterDataCodes(*type)});
    }
    return links;
}

bool CollaborationDatasetUtil::IsNameRepeatWithExisting(const std::wstring& projectId, const std::wstring& name)
{
    for (const auto& team : rox::ICollaborationTeamManager::Get()->GetTeams(projectId)) {
        for (const rox::DatasetDescription& workUnit : team->GetDatasets()) {
            if (workUnit.name == name)
                return true;
        }
    }
    return false;
}

} // namespace vesk
