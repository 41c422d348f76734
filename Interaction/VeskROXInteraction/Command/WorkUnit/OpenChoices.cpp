/*
 * Settles how a work unit opens: for editing, read-only or not at all, and from the cloud or the
 * local cache. RequestEditPermission asks the permission service and turns a denial into a dialog
 * chosen by the code in the reason text; releasing another application can lead back into it when
 * a new holder has turned up. ChooseDatasetCache works independently and compares versions before
 * it asks anything. Debug modes can answer for the user in both.
 */
#include "Command/WorkUnit/OpenChoices.h"

#include "Protocol/VeskJson.h"
#include "VeskCommonUtil.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <rox/IDataset.h>
#include <rox/IDatasetPermission.h>
#include <tund/StringUtil.h>

const tund::DebugMode tund::DEBUG_MODE_CloseAskReadOnlyPermission(L"CloseAskReadOnlyPermission",
                                                                  L"【机电】关闭询问是否只读打开",
                                                                  tund::DebugGroup::Collaboration,
                                                                  L"开启此mode，默认关闭询问是否只读打开");
const tund::DebugMode tund::DEBUG_MODE_CloseAutoSave(L"CloseAutoSave", L"【机电】关闭询问是否从缓存打开并关闭自动缓存",
                                                     tund::DebugGroup::Collaboration,
                                                     L"开启此mode，默认关闭协同自动缓存功能");

namespace vesk {
namespace {

using Option = MessageBoxOptions;

// Text that is not JSON, or JSON without a code, gives 0.
int ReasonCode(const std::string& reason)
{
    rapidjson::Document json;
    return ParseJson(reason, json) ? JsonObject(json).Int("code").value_or(0) : 0;
}

bool IsEditedElsewhere(const rox::ErrorCode& error)
{
    // An error that did not come from HTTP has no HttpError and therefore never counts as edited
    // elsewhere.
    const rox::HttpError* refusal = error.GetHttpError();
    return refusal && refusal->GetSubCode() == rox::subcodes::EditedElsewhere;
}

/// A refusal says that the user may not; anything else is a failure of the service or of the way to it.
bool IsRefusal(const rox::ErrorCode& error)
{
    // No error at all also counts as a refusal, since the service did answer. A 403 is a refusal;
    // a 503, or an error without an HTTP part, is not.
    const rox::HttpError* http = error.GetHttpError();
    return !error.IsError() || (http && http->GetHttpCode() >= 400 && http->GetHttpCode() <= 499);
}

// Confirms first, because the release takes the editing state from a running application. The
// confirmation holds for all retries of the loop, but not for a new holder, who is asked about
// afresh through RequestEditPermission.
OpenMode ReleaseOtherApplication(const std::wstring& datasetId)
{
    const Option answer = CollaborationMessageBox::ShowStrong(
        {"highwarning", Tr(L"解除编辑状态提醒"),
         Tr(L"解除编辑状态后，正在编辑此工作单元的应用程序将被退出编辑状态，可能造成保存的设计数据丢失。"),
         Tr(L"-请确保您的设计数据已保存\n-请确认是您本人操作"), Tr(L"解除编辑"), Tr(L"取消")});
    if (answer != Option::Ok)
        return OpenMode::Cancelled;

    for (;;) {
        rox::ErrorCode error;
        if (rox::IDatasetPermission::ReleaseDatasetPermissionForce(datasetId, error))
            return OpenMode::Editing;
        // Someone else released it first and holds it now: the user decides again, about that one.
        if (IsEditedElsewhere(error))
            return RequestEditPermission(datasetId);
        // This test must stay behind the one for EditedElsewhere. Such an answer with a 4xx status
        // would otherwise pass for a plain refusal and end the loop.
        if (IsRefusal(error))
            break;
        // A busy store or a lost network is no refusal: it is told as what it is, and may be waited for.
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(L"打开失败")) != ErrorOutcome::Retry)
            return OpenMode::Failed;
    }
    VESK_WARN("强制解除编辑失败！");
    CollaborationMessageBox::ShowStrong(Tr(L"解除编辑状态提醒"), Tr(L"强制解除编辑失败！"),
                                        zelt::AnnouncementLevel::Warning, {Option::Ok});
    return OpenMode::Cancelled;
}

OpenMode AskWhileEditedElsewhere(const std::wstring& datasetId)
{
    // Position of OpenReadOnly in the option list below; the two have to be changed together.
    constexpr int ReadOnlyIndex = 1;
    const Option answer = CollaborationMessageBox::ShowStrong(
        Tr(L"重复打开提醒"), Tr(L"检测到此工作单元已被其他应用程序打开"),
        Tr(L"您可以选择只读打开，或通过解除编辑状态获得编辑权"),
        {Option::ReleaseEditState, Option::OpenReadOnly, Option::Cancel}, ReadOnlyIndex);
    if (answer == Option::ReleaseEditState)
        return ReleaseOtherApplication(datasetId);
    return answer == Option::OpenReadOnly ? OpenMode::ReadOnly : OpenMode::Cancelled;
}

OpenMode OfferReadOnly(const std::wstring& text, const std::wstring& detail)
{
    const Option answer =
        CollaborationMessageBox::ShowStrong(Tr(L"打开提醒"), text, detail, {Option::OpenReadOnly, Option::Cancel});
    return answer == Option::OpenReadOnly ? OpenMode::ReadOnly : OpenMode::Cancelled;
}

OpenMode LetUserChooseHowToOpenWorkunit(const std::wstring& datasetId, const std::string& reason)
{
    // Only EditedElsewhere offers a way to gain the edit permission. The other cases leave
    // read-only or cancel.
    switch (ReasonCode(reason)) {
    case rox::subcodes::EditedElsewhere:
        return AskWhileEditedElsewhere(datasetId);
    case rox::subcodes::StorageUsedUp:
        return OfferReadOnly(Tr(L"账号空间容量不足，是否以只读模式打开？"), Tr(L"您可以联系客服升级空间容量"));
    default:
        return OfferReadOnly(Tr(L"程序仿佛出现了问题，是否以只读模式打开？"),
                             Tr(L"您可以稍等片刻后重新尝试打开，亦可以联系客服"));
    }
}

} // namespace

// Calls itself on a retry and can be reached again from ReleaseOtherApplication. Each further
// round passes through a dialog, so the user can end it.
OpenMode RequestEditPermission(const std::wstring& datasetId)
{
    std::string reason;
    rox::ErrorCode error;
    switch (rox::IDatasetPermission::GetDatasetPermission(tund::StringUtil::ToString(datasetId), reason, error)) {
    case rox::EDatasetPermission::NotGranted:
        // Editing is answered here although the permission was not granted. In local-only mode
        // CheckEditTokenOrTurnReadOnly lets the later save through in the same way.
        if (tund::DEBUG_MODE_CloseAskReadOnlyPermission.IsOn() || tund::DEBUG_MODE_OnlySaveDatasetToLocal.IsOn())
            return OpenMode::Editing;
        return LetUserChooseHowToOpenWorkunit(datasetId, reason);
    // The result alone does not tell a missing right from a broken service, so the error decides.
    // With a 403 the user is told there is no permission; with a 503 a retry is offered.
    case rox::EDatasetPermission::NoRight:
    case rox::EDatasetPermission::Unknown:
        // A store that cannot be read is no missing right.
        if (!IsRefusal(error)) {
            if (CommonUtil::ErrorCodeMessageBox(error, Tr(L"打开失败")) == ErrorOutcome::Retry)
                return RequestEditPermission(datasetId);
            return OpenMode::Failed;
        }
        CollaborationMessageBox::ShowStrong(L"无权限提醒", L"暂无权限打开此工作单元", {Option::Ok});
        return OpenMode::Cancelled;
    default:
        return OpenMode::Editing;
    }
}

// `version` is written only when the user picks the local copy; on every other path the caller's
// value stays.
DatasetCacheClickButton ChooseDatasetCache(const std::wstring& datasetId, int& version)
{
    if (tund::DEBUG_MODE_CloseAutoSave.IsOn()) {
        // This is set on the application, so it reaches beyond the work unit being opened.
        rox::IApplication::Get()->SetAutoCache(false);
        return DatasetCacheClickButton::Cloud;
    }

    const auto dataset = rox::IDataset::Create(tund::StringUtil::ToString(datasetId));
    if (tund::DEBUG_MODE_OnlySaveDatasetToLocal.IsOn()) {
        dataset->UseLocalCacheOnly();
        return DatasetCacheClickButton::Cloud;
    }
    if (!dataset->HasLocalCache())
        return DatasetCacheClickButton::Cloud;

    const auto cloud = dataset->GetCloudVersionInfo();
    const int localVersion = dataset->GetLocalVersion();
    // With local version 5, a cloud version of 6 is taken without a question, while 5 leads to the
    // dialog. If the cloud version cannot be had, the answer is Cloud as well.
    if (!cloud || cloud->GetVersion() > localVersion)
        return DatasetCacheClickButton::Cloud;

    const DatasetCacheClickButton answer = CollaborationMessageBox::ShowDatasetCacheMessage();
    // The cache is discarded only after the user has explicitly chosen the cloud. The early
    // returns above and a cancelled dialog leave it in place.
    if (answer == DatasetCacheClickButton::Cloud)
        dataset->DiscardLocalCache();
    else if (answer == DatasetCacheClickButton::Local)
        version = localVersion;
    return answer;
}

} // namespace vesk
