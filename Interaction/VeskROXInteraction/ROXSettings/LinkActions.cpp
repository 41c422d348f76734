#include "ROXSettings/PanelActions.h"

#include "Protocol/VeskCollaborationMessage.h"
#include "VeskGuard.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/StringUtil.h>
#include <vesk/VeskRoxUtils.h>

namespace vesk::actions {
namespace {

using tund::StringUtil::ToString;

/// Each code is followed by a point. "all" at the start stands for every code.
std::wstring JoinDataCodes(const std::vector<std::string>& codes)
{
    std::string joined;
    for (const std::string& code : codes)
        joined += code + '.';
    return tund::StringUtil::ToWString(joined.rfind(keys::AllCodes, 0) == 0 ? keys::AllCodes : joined);
}

std::string SetLinkVisible(const PanelRequest& request, bool visible)
{
    const auto datasetId = request.arguments.WideText(keys::DatasetId);
    if (!datasetId)
        return {};
    return request.Run(L"veskShowHideLinkedDatasetCmd",
                       {{L"datasetId", *datasetId}, {L"linkedDatasetVisibility", visible}});
}

rapidjson::Value LinkToJson(const tund::ILinkDocumentElement& link, const tund::ILinkDocumentType& type,
                            JsonAllocator& allocator)
{
    rapidjson::Value codes(rapidjson::kArrayType);
    for (const std::wstring& code : VeskRoxUtils::GetStandCodesBydatasetId(type.GetDatasetId()))
        codes.PushBack(rapidjson::Value(ToString(code), allocator), allocator);

    // Where the cloud cannot be asked, the link's own id still names the work unit, so that the page lists the link
    // under it and does not offer that work unit for linking as well.
    const std::string datasetId = ToString(type.GetDatasetId());
    const std::string workUnitId = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(datasetId).id;

    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember(keys::DatasetId, workUnitId.empty() ? datasetId : workUnitId, allocator);
    object.AddMember(keys::Version, type.GetDatasetVersion(), allocator);
    object.AddMember(keys::LinkedTypeName, ToString(type.GetName()), allocator);
    object.AddMember(keys::Visible, link.GetStatus().IsVisible(), allocator);
    object.AddMember(keys::DataCodes, codes, allocator);
    return object;
}

std::string CreateJsonStrForGetLinkedWorkUnits()
{
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    VESK_CHECK(document, "pDoc为空", return {});

    CollaborationMessage reply;
    JsonAllocator& allocator = reply.document.GetAllocator();
    rapidjson::Value links(rapidjson::kArrayType);
    for (const auto* link : document->GetElementsByCategory<tund::ILinkDocumentElement>(
             tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT)) {
        const tund::ILinkDocumentType* type = link->GetElementType();
        VESK_CHECK(type, "pLinkDocumentType为空", return {});
        if (type->IsLoaded())
            links.PushBack(LinkToJson(*link, *type, allocator), allocator);
    }

    reply.status = keys::Ok;
    CollaborationMessageHelper::AddResponseData(reply, keys::LinkedWorkUnits, std::move(links));
    return reply.ToJsonString();
}

} // namespace

std::string LinkWorkUnit(const PanelRequest& request)
{
    const auto datasetId = request.arguments.WideText(keys::DatasetId);
    const auto version = request.arguments.Int(keys::Version);
    const auto name = request.arguments.WideText(keys::LinkedTypeName);
    const auto codes = request.arguments.Texts(keys::DataCodes);
    if (!datasetId || !version || !name || !codes)
        return {};

    tund::CommandParameters parameters{{L"datasetId", *datasetId},
                                       {L"datasetVersion", *version},
                                       {L"datasetName", *name},
                                       {L"dataCodes", JoinDataCodes(*codes)}};
    if (const auto displayVersion = request.arguments.WideText(keys::LinkDisplayVersion))
        parameters[L"displayVersion"] = *displayVersion;
    return request.Run(L"LinkDatasetCmd", std::move(parameters));
}

std::string DeleteLinkedWorkUnit(const PanelRequest& request)
{
    const auto datasetId = request.arguments.WideText(keys::DatasetId);
    if (!datasetId)
        return {};
    return request.Run(L"DeleteLinkedDatasetCmd", {{L"datasetId", *datasetId}});
}

std::string UpdateLinkedWorkUnit(const PanelRequest& request)
{
    const auto datasetId = request.arguments.WideText(keys::DatasetId);
    const auto version = request.arguments.Int(keys::Version);
    if (!datasetId || !version)
        return {};
    return request.Run(L"UpdateLinkedDatasetCmd", {{L"datasetId", *datasetId}, {L"datasetVersion", *version}});
}

std::string ShowLinkedWorkUnit(const PanelRequest& request)
{
    return SetLinkVisible(request, true);
}

std::string HideLinkedWorkUnit(const PanelRequest& request)
{
    return SetLinkVisible(request, false);
}

std::string GetLinkedWorkUnits(const PanelRequest& request)
{
    // The id must be given, but the list is always that of the current document.
    return request.arguments.Text(keys::DatasetId) ? CreateJsonStrForGetLinkedWorkUnits() : std::string();
}

} // namespace vesk::actions
