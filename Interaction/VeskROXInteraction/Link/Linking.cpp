#include "Link/VeskCollaborationDatasetUtil.h"

#include "Link/LinkLoading.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IProgressReporter.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskRoxUtils.h>
#include <zelt/MessageBoard.h>

namespace vesk {
namespace {

using tund::LinkLoadResult;
using Util = CollaborationDatasetUtil;

void ShowLoadFailure(LinkLoadResult result, const std::wstring& datasetId)
{
    // A refusal has been shown by the load itself.
    if (VeskRoxUtils::GetLinkRefusal(result).empty())
        zelt::ShowMessageBoard(Tr(L"参照模型" + datasetId + L"失败"), Tr(L"错误"));
}

tund::ILinkDocumentElement* CreatePlacedLink(const tund::ILinkDocumentType& type)
{
    tund::IDocument* document = type.GetDocument();
    const auto project = ProjectConfigUtils::GetCurColloborationProject(document);
    VESK_CHECK(project, "spProject为空", return nullptr);

    auto* link = tund::ILinkDocumentElement::Create(document, type.GetElementId());
    Util::AddOrUpdateLinkedDatasetCoordinateMappingItem(project.get(), document, type.GetDatasetId());
    link->ApplyTransform(
        Util::CalculateLinkedDatasetToHostDatasetLatestTransformMat(project.get(), document, type.GetDatasetId()));
    VeskRoxUtils::LockLink(*link);
    return link;
}

} // namespace

RetType ReportLinkLoadError(const std::string& errorText, const std::wstring& failure)
{
    return static_cast<RetType>(CommonUtil::ProcessErrorCode(errorText, Tr(failure)));
}

void ReportLinkRefusal(const std::wstring& refusal)
{
    zelt::ShowMessageBoard(Tr(refusal), Tr(L"参照警告"));
}

tund::ILinkDocumentElement* Util::LinkDataset(tund::IDocument* document, const std::wstring& datasetId,
                                              const std::wstring& datasetName, int version,
                                              const std::vector<std::wstring>& dataCodes, bool showProgress)
{
    VESK_CHECK(document, "pDocument为空", return nullptr);
    const auto progress = showProgress ? tund::IProgressReporter::CreateProgressReporter(L"LinkDataset") : nullptr;
    const auto report = [&](int percent) {
        if (progress) {
            progress->SetText(Tr(L"参照工作单元"));
            progress->SetValue(percent);
        }
    };

    if (GetLinkDocumentElementByDatasetId(document, datasetId)) {
        VESK_CHECK(DeleteDataset(document, datasetId), "删除失败", return nullptr);
    }
    tund::ILinkDocumentType* type = CreateLinkDocumentType(document, datasetId, datasetName, version, dataCodes);
    VESK_CHECK(type, "创建参照类型失败", return nullptr);
    report(20);
    const auto load = [type] { return type->Load(); };
    const LinkLoadResult result = VeskRoxUtils::LoadLink(*type, load, ReportLinkLoadError, ReportLinkRefusal);
    report(50);
    if (result != LinkLoadResult::Loaded)
        ShowLoadFailure(result, datasetId);

    tund::ILinkDocumentElement* link = result == LinkLoadResult::Loaded ? CreatePlacedLink(*type) : nullptr;
    if (!link) {
        DeleteLinkedDatasetFilters(document, datasetId);
        document->DeleteElement(type->GetElementId());
        return nullptr;
    }

    report(90);
    CollaborationMessageBox::ShowWeak(Tr(L"参照成功"), zelt::AnnouncementLevel::Success);
    report(100);
    if (progress)
        progress->Finish();
    return link;
}

tund::ILinkDocumentType* Util::CreateLinkDocumentType(tund::IDocument* document, const std::wstring& datasetId,
                                                      const std::wstring& datasetName, int version,
                                                      const std::vector<std::wstring>& dataCodes)
{
    VESK_CHECK(document, "pDocument为空", return nullptr);
    return VeskRoxUtils::CreateLinkDocumentType(document, datasetId, datasetName, version, dataCodes,
                                                tund::FilterAction::Load);
}

bool Util::DeleteDataset(tund::IDocument* document, const std::wstring& datasetId)
{
    tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    VESK_CHECK(link, "pLinkedElement为空", return false);
    const tund::ElementId typeId = link->GetElementType()->GetElementId();

    link->GetStatus().SetCanBeDeleted(true);
    if (!DeleteLinkedDatasetFilters(document, datasetId))
        return false;
    VESK_CHECK(document->DeleteElement(link->GetElementId()), "删除失败", return false);

    // The linked content is the type's, and is unloaded with it.
    std::wstring reason;
    VESK_CHECK(document->DeleteElement(typeId, &reason), L"删除失败：" + reason, return false);
    return true;
}

bool Util::DeleteLinkedDatasetFilters(tund::IDocument* document, const std::wstring& datasetId)
{
    VESK_CHECK(document, "pDocument为空", return false);
    for (const tund::IDatasetFilter* filter : tund::IDatasetFilterManager::GetFilters(*document)) {
        if (filter->GetDatasetId() != datasetId)
            continue;
        VESK_CHECK(tund::IDatasetFilterManager::DeleteFilter(*document, filter->GetName()), "删除过滤器失败",
                   return false);
    }
    return true;
}

bool Util::SetLinkedElementCanNotModified(tund::IDocument* document, const std::wstring& datasetId)
{
    VESK_CHECK(document, "pDocument为空", return false);
    VESK_CHECK(!datasetId.empty(), "datasetId为空", return false);
    tund::ILinkDocumentElement* link = GetLinkDocumentElementByDatasetId(document, datasetId);
    VESK_CHECK(link, "pLinkDocElement为空", return false);
    VeskRoxUtils::LockLink(*link);
    return true;
}

} // namespace vesk
