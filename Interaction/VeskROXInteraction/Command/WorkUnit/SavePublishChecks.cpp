/*
 * Decides whether a work unit may be saved or published, by way of session, edit permission, edit
 * mode, configuration versions, unpublished local changes and project settings. The public checks
 * share no state, and those that return a bool answer true to go on. CheckDocValidateData is
 * different: it returns nothing and changes the document, deleting elements that lie outside the
 * permitted model box. Two debug modes let some of the checks pass without asking.
 */
#include "Command/WorkUnit/SavePublishChecks.h"

#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommonUtil.h"
#include "VeskGiveUpEditing.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/IDatasetPermission.h>
#include <tund/CmdStatusUtils.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IUserTransaction.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ComponentHttpUtils.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/VeskProjectSettingUtils.h>

const tund::DebugMode tund::DEBUG_MODE_CloseCheckProjectSetting(L"CloseCheckProjectSetting",
                                                                L"【机电】关闭提交时检查项目配置",
                                                                tund::DebugGroup::Collaboration,
                                                                L"开启此mode，默认关闭提交时检查项目配置");

namespace vesk {
namespace {

using Option = MessageBoxOptions;
using Status = ProjectConfigVersionStatus;

constexpr double MaxExtent = 2'236'000;
// A cube around the origin that runs from -2,236,000 to 2,236,000 on each axis.
constexpr tund::Box3d MaxModelBox{{-MaxExtent, -MaxExtent, -MaxExtent}, {MaxExtent, MaxExtent, MaxExtent}};

// Returns false so that a check can be written as `condition || Refuse(...)`. The button pressed
// is not looked at, so an added Cancel refuses just as Ok does.
bool Refuse(const std::wstring& text, const CollaborationMessageBox::Options& options = {Option::Ok})
{
    CollaborationMessageBox::ShowStrong(Tr(L"警告"), text, options);
    return false;
}

/// What a link shows is not this work unit's to delete.
bool IsOwnAndDeletable(const tund::IElement& element)
{
    // An empty refusal text is taken to mean that the element may be deleted.
    return !element.IsTransient() && !dynamic_cast<const tund::ILinkElementProxy*>(&element) &&
           element.GetDeletionRefusal().empty();
}

bool IsBuildingLatest(const rox::ICollaborationProject& project, const tund::IDocument& document)
{
    const auto* configs = ICollaborationProjectConfigs::Get(&document);
    const CollaborationBuildingConfig* building = configs ? configs->GetBuildingConfig() : nullptr;
    VESK_CHECK(building, "pBuildingConfig为空", return false);

    rox::ProjectItemConfig latest;
    // A failed fetch counts as not latest, so CheckConfigVersions goes on to list the building
    // among the outdated items.
    if (!project.GetLatestProjectItemConfig(building->GetId(), rox::ConfigType::Building, latest)) {
        CollaborationMessageBox::ShowStrong(Tr(L"更新详情"), Tr(L"获取最新子项失败"), {Option::Ok});
        return false;
    }
    // With version 4 in the document, a latest version of 4 passes and 5 does not.
    return latest.version <= building->GetVersion();
}

/// Creating a work unit can stop just short of the permission. Opening it again would get that, but not
/// the edits, which are in this document only. While the cloud has no version, nobody's work is at stake.
bool TakePermissionOfEmptyWorkUnit(const tund::IDataset& dataset)
{
    const std::string id = tund::StringUtil::ToString(dataset.GetId());
    const auto cloud = rox::IDataset::Create(id)->GetCloudVersionInfo();
    // An unreadable cloud version is treated like an existing one, so the permission is requested
    // only when the cloud clearly reports version 0 or below and the document is not read-only.
    if (!cloud || cloud->GetVersion() > 0 || dataset.GetDocument()->IsReadOnly())
        return false;

    std::string reason;
    rox::ErrorCode error;
    // Only Editable counts. Any error ends as false, and the caller then treats the permission as
    // missing.
    return rox::IDatasetPermission::GetDatasetPermission(id, reason, error) == rox::EDatasetPermission::Editable;
}

} // namespace

bool CheckSession()
{
    // In local-only mode the session is not renewed at all.
    return tund::DEBUG_MODE_OnlySaveDatasetToLocal.IsOn() || RenewExpiredSession();
}

bool CheckEditTokenOrTurnReadOnly(tund::IDataset& dataset, UploadKind kind)
{
    if (tund::DEBUG_MODE_OnlySaveDatasetToLocal.IsOn())
        return true;
    const bool isSave = kind == UploadKind::Save;
    // The loop ends in one of three ways: a valid token passes, an invalid token without an error
    // goes on below, and an error either is retried or stops the upload. In that last case the
    // document's editing state is left alone.
    for (;;) {
        rox::ErrorCode error;
        if (rox::IDatasetPermission::IsEditTokenValid(dataset.GetId(), error))
            return true;
        if (!error.IsError())
            break;
        // The store could not be asked: the permission is not known to be missing.
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(isSave ? L"保存失败" : L"提交失败")) != ErrorOutcome::Retry)
            return false;
    }
    // This has to come before GiveUpEditingIfTaken, because a new work unit that can still obtain
    // its permission should not lose its editing state.
    if (TakePermissionOfEmptyWorkUnit(dataset))
        return true;
    GiveUpEditingIfTaken(dataset);

    CollaborationMessageBox::ShowStrong(
        Tr(isSave ? L"保存失败" : L"提交失败"),
        Tr(isSave ? L"检测到当前exe未获得编辑权限，暂不支持保存" : L"检测到当前exe未获得编辑权限，暂不支持提交"),
        Tr(L"-您可以重新打开此工作单元获取编辑权限"), {Option::Ok});
    return false;
}

bool CheckEditMode(const tund::IDocument& document)
{
    return !tund::IEditMode::GetTopActiveEditMode(&document) ||
           Refuse(Tr(L"无法提交！\n原因：检测到目前正处于编辑模式下，请退出编辑模式后再执行保存/提交工作单元的操作"));
}

void CheckDocValidateData(tund::IDocument& document)
{
    std::vector<tund::ElementId> outside;
    for (const tund::IElement* element : document.GetAllElements()) {
        const tund::Box3d box = element->GetBoundingBox();
        // Elements with an empty box have no extent to judge and are passed over. A box that
        // reaches x = 2,300,000 is outside. The ids are collected first so that nothing is deleted
        // while the elements are being walked.
        if (!box.IsEmpty() && !box.IsIn(MaxModelBox, tund::Constants::MIN_MODEL_SIZE) && IsOwnAndDeletable(*element))
            outside.push_back(element->GetElementId());
    }
    if (outside.empty())
        return;

    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"删除溢出最大视图容许范围的对象"));
    // A failed deletion or commit ends only this function; the caller gets no sign of it and
    // carries on.
    VESK_CHECK(document.DeleteElements(outside), "Fail to delete elements", return );
    VESK_CHECK(transaction->Commit(), "Fail to commit transaction", return );
}

// Gathers every outdated item before refusing, so that the user sees them all in one message
// instead of meeting them one per attempt.
bool CheckConfigVersions(const rox::ICollaborationProject& project, const tund::IDocument& document)
{
    Status levels = Status::UpToDate;
    Status grids = Status::UpToDate;
    // The results of both queries are ignored. A status that is not set stays UpToDate and does
    // not block the upload.
    ProjectConfigUtils::GetLevelConfigVersionStatus(&document, &project, levels);
    ProjectConfigUtils::GetGridConfigVersionStatus(&document, &project, grids);

    std::vector<std::wstring> outdated;
    if (!IsBuildingLatest(project, document))
        outdated.push_back(L"子项名称");
    if (levels == Status::CloudNewer)
        outdated.push_back(L"项目级标高");
    // Grids that were never loaded count as outdated too, whereas levels are listed only when the
    // cloud has newer ones.
    if (grids == Status::CloudNewer || grids == Status::NotInitialized)
        outdated.push_back(L"项目级轴网");
    if (CollaborationCommandUtils::GetHasNewerCoordinateState(&project, &document))
        outdated.push_back(L"项目定位");

    return outdated.empty() || Refuse(Tr(L"无法提交！\n原因：检测到此工作单元未使用最新版本的") +
                                      Tr(JoinWithComma(outdated)) + Tr(L",请更新至最新版本后再提交工作单元。"));
}

bool CheckUnpublishedChanges(const rox::ICollaborationProject& project, const tund::IDocument& document)
{
    // The document must already hold its project configs and a level set, as both are dereferenced
    // here without a test.
    const ICollaborationProjectConfigs& configs = *ICollaborationProjectConfigs::Get(&document);
    if (ProjectConfigUtils::GetUnpublishedProjectLevelChanges(&document, *configs.GetLevelConfigSet()) ||
        ProjectConfigUtils::GetIsLocalGridsModified(&document, configs))
        return Refuse(Tr(L"本地有修改轴网和楼层标高，请更新至最新版本后再提交工作单元"));

    return !CollaborationCommandUtils::GetHasUnPublishedCoordinateModification(&project, &document) ||
           Refuse(Tr(L"本地有修改项目定位，请更新至最新版本后再提交工作单元"), {Option::Ok, Option::Cancel});
}

bool CheckProjectSetting(const std::wstring& projectId)
{
    if (tund::DEBUG_MODE_CloseCheckProjectSetting.IsOn())
        return true;

    const IVeskDataset* settings = VeskDocument::Get()->CurrentDataset();
    // Without a current settings dataset there is nothing to compare, and the check passes.
    if (settings && !VeskProjectSettingUpdateUtils::CheckUpdate(*settings))
        return Refuse(Tr(L"无法提交！\n原因：项目管理配置版本不一致，请前往项目配置管理，更新项目配置。"));

    // Components are synchronised only after the settings have passed, and not at all when the
    // debug mode returns early above. The outcome does not affect the answer.
    if (!projectId.empty())
        vesklud::ProjectLocalComponentService::Get()->SyncComponents(projectId);
    return true;
}

} // namespace vesk
