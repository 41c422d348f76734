/*
 * Adjusts a loaded document to its project: hides the elements of hidden links, downloads
 * components, refreshes specialty settings and compares coordinate, levels, grids and component
 * families with their current state. The public functions are separate steps that share no state
 * here, except that UpdateProjectSetting ends by calling LoadSpecialtySettings. What is changed
 * directly runs in a user transaction, while an update the user accepts is sent as a command.
 * OfferProjectUpdates puts its questions one after the other.
 */
#include "Command/WorkUnit/OpenDocumentSteps.h"

#include "Command/WorkUnit/VeskLatestOpenedHandler.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <rox/ILocalCacheManager.h>
#include <tund/DebugMode.h>
#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/NotificationUtils.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/ComponentHttpUtils.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <vesk/VeskFilePathSettings.h>
#include <vesk/VeskProjectSettingUtils.h>
#include <zelt/MessageBoard.h>

namespace vesk {
namespace {

using Option = MessageBoxOptions;

// `accept` is both the button shown and the only answer that sends the command. Skipping or
// closing the box leaves the document as it is.
void OfferUpdate(const std::wstring& text, Option accept, const std::wstring& commandId)
{
    if (CollaborationMessageBox::ShowStrong(Tr(L"提示"), text, {accept, Option::SkipUpdate}) == accept)
        tund::ICommandManager::Get()->SendCommand(commandId);
}

void OfferCoordinateUpdate(const rox::ICollaborationProject& project, const tund::IDocument& document)
{
    if (CollaborationCommandUtils::GetHasNewerCoordinateState(&project, &document)) {
        OfferUpdate(Tr(L"云端项目定位已发生变化，是否立即更新并应用？如放弃更新，可通过工具栏中“项目管理-"
                       L"定位更新”来手动更新。"),
                    Option::UpdateNow, L"veskUpdateCoordinateCommand");
    }
}

void OfferLevelUpdate(const rox::ICollaborationProject& project, const tund::IDocument& document)
{
    // The query's result is not used. The status starts as UpToDate, so no update is offered
    // unless the query reports a newer version in the cloud.
    auto status = ProjectConfigVersionStatus::UpToDate;
    ProjectConfigUtils::GetLevelConfigVersionStatus(&document, &project, status);
    if (status == ProjectConfigVersionStatus::CloudNewer) {
        OfferUpdate(
            Tr(L"云端项目标高已发生变化，是否立即更新并应用？如放弃更新，可通过工具栏中“通用-标高更新”来手动更新。"),
            Option::UpdateNow, L"veskUpdateLevelCommand");
    }
}

bool LoadGrids(const rox::ICollaborationProject& project, tund::IDocument& document)
{
    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"更新项目轴网"));
    // Returning before the commit keeps a partly loaded grid configuration from being committed.
    if (CollaborationCommandUtils::LoadProjectGridConfigs(&project, &document) != ProjectItemUpdateResult::Success)
        return false;
    transaction->Commit();
    // There may be no current view document, in which case the grids are loaded all the same. The
    // refresh follows the commit so that the view draws the committed grids.
    if (tund::IUiDocument* uiDocument = tund::IUiDocumentViewManager::Get()->GetCurrentUiDocument())
        uiDocument->Refresh();
    return true;
}

// False means that the status could not be read or a first load failed. Declining the offered
// update still answers true, because the document keeps usable grids.
bool LoadOrOfferGrids(const rox::ICollaborationProject& project, tund::IDocument& document)
{
    auto status = ProjectConfigVersionStatus::UpToDate;
    if (!ProjectConfigUtils::GetGridConfigVersionStatus(&document, &project, status))
        return false;
    if (status == ProjectConfigVersionStatus::CloudNewer) {
        OfferUpdate(Tr(L"云端项目轴网已发生变化，是否立即更新并应用？如放弃更新，可通过工具栏中“轴网-"
                       L"更新项目级轴网”来手动更新。"),
                    Option::ConfirmUpdate, L"veskUpdateGridCommand");
    }
    // LoadGrids runs only for NotInitialized; with any other status the left side is already true.
    return status != ProjectConfigVersionStatus::NotInitialized || LoadGrids(project, document);
}

void ShowComponentServiceWindow()
{
    const std::wstring commandId = L"showVeskLudMainWindowCommand";
    VESK_CHECK(tund::ICommandManager::Get()->SendCommand(commandId), L"未找到命令'" + commandId + L"'", return );
}

void OfferComponentUpdate()
{
    if (!VeskDocumentFamilyUpdateUtils::HasOldFamiliesInDocument())
        return;

    zelt::MsgBoardParams board;
    board.title = Tr(L"构件更新");
    board.text = Tr(L"项目构件发生更新， 可前往项目构件库更新并替换");
    board.buttons = {Tr(L"查看详情")};
    // Any answer except Closed counts as a click on the board's single button.
    if (zelt::ShowMessageBoardIndirect(board) != zelt::MessageBoard::Closed)
        ShowComponentServiceWindow();
}

} // namespace

bool SetLinkElementVisibility(tund::IDocument& document)
{
    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"设置参照对象可见性"));
    for (const auto* link : document.GetElementsByCategory<tund::ILinkDocumentElement>(
             tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT)) {
        // This function only hides. Elements of a visible link are not touched, not even those
        // that are hidden themselves.
        if (link->GetStatus().IsVisible())
            continue;
        for (tund::ElementId id : link->GetLinkElementIds()) {
            tund::IElement* element = document.GetElement(id);
            // Leaving here skips the commit, so the elements hidden so far are not committed
            // either.
            VESK_CHECK(element, "pLinkElement为空", return false);
            // Elements that are already hidden are not written again, which keeps them out of the
            // transaction.
            if (element->GetStatus().IsVisible())
                element->GetStatus().SetIsVisible(false);
        }
    }
    transaction->Commit();
    return true;
}

void SyncProjectComponents(const std::wstring& projectId)
{
    using tund::NotificationTypes;
    using tund::NotificationUtils::PostNotification;

    if (tund::DEBUG_MODE_NotUseROXProjectComponents.IsOn() || projectId.empty())
        return;

    PostNotification(NotificationTypes::Information, L"正在下载项目级构件。");
    std::wstring reason;
    // The result is a count and a status in one: 3 means three components downloaded, 0 means
    // nothing to update, and negative values are failures.
    const int count =
        ComponentHttpUtils::SyncComponentsToDb(LatestOpenedHandler::s_opProgressBar.get(), projectId, &reason);
    // The failures are tried from the most specific to the vaguest: the known code first, then a
    // full disk, then the text in `reason`, and last an unknown error. Disk space is looked at
    // only once the sync has failed.
    if (count > 0)
        PostNotification(NotificationTypes::Success, Tr(L"成功下载" + std::to_wstring(count) + L"个构件！"));
    else if (count == 0)
        PostNotification(NotificationTypes::Information, L"无构件需要更新！");
    else if (count == ComponentHttpUtils::UpdateFailed)
        PostNotification(NotificationTypes::Failure, L"构件更新失败！");
    else if (rox::ILocalCacheManager::Get()->CheckDiskSpace() == rox::DiskSpaceState::Low)
        PostNotification(NotificationTypes::Failure, L"磁盘空间不足，构件更新失败！"); // The database was not written.
    else if (!reason.empty())
        PostNotification(NotificationTypes::Failure, reason + L"，构件更新失败！");
    else
        PostNotification(NotificationTypes::Failure, L"出现未知错误！");
}

// Success is judged by the settings file, not by the answers of CheckUpdate or InitSettings. If an
// update does not get through but an earlier file is still there, that file is loaded.
bool UpdateProjectSetting(tund::IDocument& document, std::wstring* reason)
{
    IVeskDataset* settings = VeskDocument::Get()->CurrentDataset(reason);
    VESK_CHECK(settings, "pSettings为空", return false);

    // The system types in use in the document go to both branches below, whether the file is
    // updated or created.
    const RecoverDataInfo recover{MepSystemUtils::GetInstantiatedSystemTypes(&document)};
    const std::wstring file = VeskFilePathSettings::GetCurrentDatasetFilePath();
    // An existing file is checked for an update; a missing one is created from scratch.
    if (tund::FileInfo(file).IsFile())
        VeskProjectSettingUpdateUtils::CheckUpdate(*settings, recover, reason);
    else
        settings->InitSettings(recover, reason);
    // Without the file the document would get the product's defaults in place of the project's settings.
    VESK_CHECK(tund::FileInfo(file).IsFile(), "专业设置文件未能写入", return false);
    return LoadSpecialtySettings(document);
}

bool LoadSpecialtySettings(tund::IDocument& document)
{
    // One transaction covers all three loads, so they take effect together. Clearing the history
    // with the commit keeps a later undo from taking the settings out again.
    const auto transaction = tund::IUserTransaction::Create(&document, Tr(L"加载专业设置"));
    VeskProjectSettingFamilyUtils::LoadSettingListToProject();
    VeskProjectSettingFamilyUtils::LoadObjectStyle(&document);
    VeskProjectSettingFamilyUtils::LoadDisplayAndPickFilterForSystemType(&document);
    VESK_CHECK(transaction->CommitAndResetHistory(), "CommitAndResetHistory失败", return false);
    return true;
}

void OfferProjectUpdates(const rox::ICollaborationProject& project, tund::IDocument& document)
{
    OfferCoordinateUpdate(project, document);
    OfferLevelUpdate(project, document);
    // False covers a failed first load as well as an unreadable status. Either way the component
    // offer below is skipped.
    VESK_CHECK(LoadOrOfferGrids(project, document), "获取轴网版本状态失败", return );
    OfferComponentUpdate();
}

} // namespace vesk
