#include "Command/WorkUnit/VeskCreateDatasetImpl.h"
#include "Command/WorkUnit/VeskLatestOpenedHandler.h"
#include "Dialog/WorkUnit/VeskSaveNewDatasetForm.h"
#include "ProjectConfig/BuildingList.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "Protocol/VeskJson.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskCommonUtil.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <rox/HttpClient.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IUndoManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/IVeskDataset.h>
#include <vesk/LatestOpenedManager.h>
#include <vesk/VeskFilePathSettings.h>
#include <yel/DocumentStatesManager.h>

#include <QScopeGuard>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

/// The project takes the working id, under which the document's product files lie. When an earlier
/// try has used that id up, it gets a new one: otherwise the document could never be saved.
std::shared_ptr<rox::ICollaborationProject> CreateProject(const std::wstring& name)
{
    CollaborationProjectSettingForPS* working = CollaborationProjectSettingForPS::Instance();
    std::wstring projectId = working->GetWorkingProjectId();
    if (rox::ICollaborationProject::Load(projectId))
        projectId.clear();

    auto project = rox::ICollaborationProjectManager::Get()->CreateProject(name, projectId);
    VESK_CHECK(project, "fail to create project!", return nullptr);
    working->SetWorkingProjectId(projectId);
    CollaborationJournalState::Get()->SetProjectId(projectId);
    return project;
}

/// The work unit keeps the document's id.
bool CreateWorkUnit(rox::ICollaborationProject& project, const std::string& datasetId, const std::wstring& name,
                    const std::wstring& teamId)
{
    const auto specialty = CreateDatasetImpl::GetSpecialty(project, rox::specialties::Mep);
    if (!specialty)
        return false;

    rox::ErrorCode error;
    const std::wstring userId = rox::IUserAuthorization::Get()->GetUserId();
    VESK_CHECK(project.CreateDataset(datasetId, name, teamId, *specialty, userId, error).id == datasetId,
               "fail to create dataset!", return false);
    return true;
}

bool HasEditRight(const std::string& datasetId)
{
    rox::ErrorCode error;
    std::string reason;
    VESK_CHECK(rox::IDatasetPermission::GetDatasetPermission(datasetId, reason, error) !=
                   rox::EDatasetPermission::Unknown,
               "the permission of this user is unknow!", return false);
    return true;
}

std::wstring FindBuildingId(const rox::ICollaborationProject& project, const std::wstring& name)
{
    const BuildingList buildings = BuildingList::Fetch(project).value_or(BuildingList());
    for (const rox::ProjectItemConfig& item : buildings.items) {
        if (rapidjson::Document json;
            ParseJson(ToString(item.content), json) && JsonObject(json).WideText("name") == name)
            return item.id;
    }
    return {};
}

void Announce(bool succeeded, const wchar_t* success, const wchar_t* failure)
{
    CollaborationMessageBox::ShowWeak(succeeded ? success : failure,
                                      succeeded ? zelt::AnnouncementLevel::Success : zelt::AnnouncementLevel::Error);
}

void UploadComponentLibrary(rox::ICollaborationProject& project)
{
    const auto& publicIds = CollaborationProjectSettingForPS::Instance()->GetComponentIdAndPublicIdMap();
    Announce(project.UploadComponentLibrary(publicIds), L"项目构件库上传成功", L"项目构件库上传失败");
}

/// False only when there was nothing to upload from.
bool UploadSoftwareConfig(const std::wstring& projectId)
{
    const auto settings = IVeskDataset::Create(VeskFilePathSettings::GetCurrentDatasetFilePath(),
                                               VeskFilePathSettings::GetCurrentProductDBFilePath());
    VESK_CHECK(settings, "opVeskdataset为空", return false);
    const bool uploaded = settings->UploadSoftwareConfig(projectId);
    const bool synced = settings->SyncSoftwareConfig();
    Announce(uploaded && synced, L"软件配置上传成功", L"软件配置上传失败");
    return true;
}

/// How a try ended that stopped before its work unit was made.
struct Stop
{
    rox::ErrorCode failure;
    std::shared_ptr<rox::ICollaborationProject> left; ///< The project that it made and could not take back.
    bool isLeftForGood = false;                       ///< The store refused to take it back.
};

/// What the step itself could not name is a fault of this program.
rox::ErrorCode LastFailure()
{
    const rox::ErrorCode recorded = rox::IApplication::Get()->GetLastError();
    return recorded.IsError() ? recorded : rox::ErrorCode(rox::errors::InvalidArgument);
}

/// The store's refusals are for good; anything else, such as a store out of reach, may pass.
bool IsRefusal(const rox::ErrorCode& error)
{
    const rox::HttpError* http = error.GetHttpError();
    return http && http->GetHttpCode() >= 400 && http->GetHttpCode() <= 499;
}

/// The project goes again with its group and buildings, before the box, so that a retry starts from a
/// clean slate: nothing but this save-new has used it, as it holds no work unit yet.
Stop StopAndTakeBack(std::shared_ptr<rox::ICollaborationProject> project)
{
    Stop stop{LastFailure(), nullptr};
    const rox::ErrorRecord record; // Its failure is not the save's.
    if (!rox::HttpClient::deleteProject(project->GetProjectId())) {
        stop.isLeftForGood = IsRefusal(rox::IApplication::Get()->GetLastError());
        stop.left = std::move(project);
    }
    return stop;
}

/// Nothing when the road got as far as the work unit. A later stop leaves in the cloud what was made
/// before it: the work unit's content is then sent by the save.
std::optional<Stop> TrySaveAsNewWorkUnit(tund::IDocument& document, const tund::IDataset& dataset,
                                         const SaveNewDatasetValues& values)
{
    const rox::ErrorRecord record;
    zelt::ZeltProgressBar progress;
    progress.start();
    const auto project = CreateProject(values.projectName);
    if (!project)
        return Stop{LastFailure(), nullptr};
    progress.setValue(10);

    const auto team = rox::ICollaborationTeamManager::Get()->CreateTeam(values.teamName, project->GetProjectId());
    VESK_CHECK(team, "faile to create team!", return StopAndTakeBack(project));
    progress.setValue(20);

    if (!CreateWorkUnit(*project, ToString(dataset.GetId()), values.datasetName, team->GetId()))
        return StopAndTakeBack(project);
    progress.setValue(30);
    if (!HasEditRight(ToString(dataset.GetId())))
        return std::nullopt;

    const std::wstring buildingId = FindBuildingId(*project, values.buildingName);
    VESK_CHECK(!buildingId.empty(), "获取子项出错，这是功能性错误，请立即修复!", return std::nullopt);

    // However this ends, the cloud has the work unit but not its content: the next save must not be skipped.
    const auto keepModified = qScopeGuard([&] { document.SetModified(true); });
    VESK_CHECK(CreateDatasetImpl::UploadProjectConfigAfterCreate(*project, dataset, document, buildingId),
               "关联子项出错，这是功能性错误，请立即修复!", return std::nullopt);
    progress.setValue(50);

    yel::DocumentStatesManager::Get()->SetWorkingDatasetId(dataset.GetId());
    UploadComponentLibrary(*project);
    progress.setValue(80);
    if (!UploadSoftwareConfig(project->GetProjectId()))
        return std::nullopt;
    progress.setValue(90);

    document.SetName(values.datasetName);
    progress.setValue(100);
    progress.finish();
    SendOpenedLatelyWorkUnit(project->GetProjectId(), dataset.GetId(), keys::Success);
    LatestOpenedManager::Get()->AddLatestOpenedList(
        {dataset.GetId(), values.datasetName, project->GetProjectId(), values.projectName});
    return std::nullopt;
}

void TellAboutProject(const wchar_t* text, const SaveNewDatasetValues& values, zelt::AnnouncementLevel level)
{
    CollaborationMessageBox::ShowWeak(QTr(text).arg(QString::fromStdWString(values.projectName)).toStdWString(), level);
}

/// A project that could not be taken back before the box goes to the record of given-up work, which
/// tries at once, by when the network may be back or the session renewed, and otherwise sends it with
/// the next call that reaches the store. One that the store refused stays. False when it is still there.
bool GiveUpLeftProject(const Stop& stop, const SaveNewDatasetValues& values)
{
    if (stop.isLeftForGood) {
        TellAboutProject(L"新建的项目“%1”未能撤销，仍留在协同平台中", values, zelt::AnnouncementLevel::Error);
        return false;
    }
    const rox::UndoStep step{rox::UndoStep::Kind::RemoveProject, stop.left->GetProjectId()};
    if (rox::IUndoManager::Get()->Undo(values.projectName, {step}).empty())
        return true;
    TellAboutProject(L"新建的项目“%1”将在连接恢复后删除", values, zelt::AnnouncementLevel::Warning);
    return false;
}

/// A try that stops before its work unit was made takes back the project that it made, and tells why it
/// stopped; 重试 tries again from the start, once nothing of the try is left. False when it stopped so.
bool SaveAsNewWorkUnit(tund::IDocument& document, const tund::IDataset& dataset, const SaveNewDatasetValues& values)
{
    for (;;) {
        const std::optional<Stop> stop = TrySaveAsNewWorkUnit(document, dataset, values);
        if (!stop)
            return true;
        const bool retry = CommonUtil::ErrorCodeMessageBox(stop->failure, Tr(L"创建失败")) == ErrorOutcome::Retry;
        if (stop->left && !GiveUpLeftProject(*stop, values))
            return false;
        if (!retry)
            return false;
    }
}

} // namespace

/// Gives a work unit that the cloud does not know a new project, a group and a building. Its content is
/// left to the save command, which runs this one first.
class SaveNewDatasetCommand : public VeskCollaborationCommandBase
{
public:
    SaveNewDatasetCommand()
        : VeskCollaborationCommandBase(L"veskSaveNewDatasetCommand")
    {}

private:
    bool IsVisibleImpl() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
        VESK_CHECK(dataset, "pDataset为空, 为非协同相关文档!", return {});

        const std::optional<SaveNewDatasetValues> values = ShowSaveNewDatasetForm();
        if (!values || !CollaborationCommandUtils::MayCreateProject() ||
            !SaveAsNewWorkUnit(*document, *dataset, *values))
            SendStatusMsg(keys::WorkUnitSaved, keys::Cancel);
        return {};
    }
};

VESK_REGISTER_COMMAND(SaveNewDatasetCommand);

} // namespace vesk
