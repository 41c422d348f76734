#include "ROXSettings/PanelActions.h"

#include "Dialog/UpGradeDatasetProgress.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Protocol/VeskCollaborationMessage.h"
#include "VeskCommonUtil.h"
#include "VeskTranslate.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskVersionUtils.h>

namespace vesk::actions {
namespace {

int ProductVersionPart(VersionInfoKey key)
{
    return QString::fromStdWString(VeskVersionUtils::InferVersion(VeskVersionUtils::GetProductVersion(), key)).toInt();
}

/// A version without a point has its one number as both major and minor. What is no number counts as 0.
bool IsOlderThanProduct(const std::string& appVersion)
{
    if (appVersion.empty())
        return false;

    const QStringList parts = QString::fromStdString(appVersion).split('.');
    return std::pair(parts[0].toInt(), parts.value(1, parts[0]).toInt()) <
           std::pair(ProductVersionPart(VersionInfoKey::Major), ProductVersionPart(VersionInfoKey::Minor));
}

bool AskToUpgrade()
{
    return CollaborationMessageBox::ShowStrong(Tr(L"升级提示"), Tr(L"此工作单元需要升级至最新的软件才能打开。"),
                                               Tr(L"-根据工作单元的大小，升级过程可能会花费一些时间。"),
                                               {MessageBoxOptions::Upgrade, MessageBoxOptions::Cancel}) ==
           MessageBoxOptions::Upgrade;
}

/// Saves the work unit that was just opened, which makes this product its writer. False when the open's
/// reply is not to reach the page.
bool SaveUpgraded(const std::string& openReply)
{
    constexpr int OpenedPercent = 50;
    UpgradeDatasetProgress progress;
    progress.Start();
    progress.Update(OpenedPercent, L"工作单元升级保存中");

    CollaborationMessage opened;
    VESK_CHECK(opened.FromJsonString(openReply), "打开工作单元的结果无法解析", return false);
    if (opened.status != keys::Ok) {
        progress.Finish(L"升级保存失败");
        return true;
    }
    VESK_CHECK(progress.DoSaveDataset(), "升级后的工作单元保存失败", return false);
    progress.Finish(L"升级成功");
    return true;
}

/// Asks again for as long as the person answers the box with 重试.
std::shared_ptr<rox::ICollaborationProject> FindProjectOfDataset(const std::string& datasetId)
{
    for (;;) {
        rox::ErrorCode error;
        if (auto project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(datasetId, error))
            return project;
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(L"打开失败")) != ErrorOutcome::Retry) {
            VESK_WARN("未找到工作单元所属的项目");
            return nullptr;
        }
    }
}

} // namespace

std::string OpenWorkUnit(const PanelRequest& request)
{
    if (!request.arguments) {
        request.panel.SetCmdExecuteResult(CmdExecuteResult::Failure);
        return request.panel.GetCmdExecuteResultJson();
    }
    const auto datasetId = request.arguments.Text(keys::DatasetId);
    const auto version = request.arguments.Int(keys::Version);
    if (!datasetId || !version)
        return {};

    const auto project = FindProjectOfDataset(*datasetId);
    if (!project)
        return {};

    const bool isUpgrade = IsOlderThanProduct(request.arguments.Text(keys::AppVersion).value_or(""));
    if (isUpgrade && !AskToUpgrade())
        return PanelProtocolUtils::GetResponseCancelJsonString();

    const std::string reply = request.Run(L"openDatasetCmd", {{L"datasetId", tund::StringUtil::ToWString(*datasetId)},
                                                              {L"projectId", project->GetProjectId()},
                                                              {L"datasetVersion", *version}});
    return !isUpgrade || SaveUpgraded(reply) ? reply : std::string();
}

// The outcome of these three reaches the page through the transfer lists.

std::string SaveWorkUnit(const PanelRequest& request)
{
    request.RunUnrecorded(L"SyncToCloudCmd");
    return {};
}

std::string CommitWorkUnit(const PanelRequest& request)
{
    request.RunUnrecorded(L"PublishDatasetCmd");
    return {};
}

std::string SubmitAsTemplate(const PanelRequest& request)
{
    if (const auto projectId = request.arguments.WideText(keys::ProjectId))
        request.Run(L"yelSubmitAsTemplateCommand", {{L"projectId", *projectId}});
    return {};
}

std::string UpdateProjectSetting(const PanelRequest& request)
{
    return request.Run(L"UpdateProjectConfigCmd");
}

std::string UpdateMajorSetting(const PanelRequest& request)
{
    return request.Run(L"UpdateSpecialtyConfigCmd");
}

std::string UpdateSubitemGrid(const PanelRequest& request)
{
    return request.Run(L"veskUpdateGridCommand");
}

std::string UpdateSubitemLevel(const PanelRequest& request)
{
    return request.Run(L"veskUpdateLevelCommand");
}

std::string UpdateSubitemCoordinate(const PanelRequest& request)
{
    return request.Run(L"veskUpdateCoordinateCommand");
}

} // namespace vesk::actions
