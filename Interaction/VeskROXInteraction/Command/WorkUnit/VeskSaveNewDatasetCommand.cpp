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

#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IDatasetPermission.h>
#include <rox/IOwedWork.h>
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

/// How a try ended that stopped before the work unit was whole.
struct Stop
{
    rox::ErrorCode failure;
    bool isOwn = false; ///< A stop of this program's own after the work unit was made, which no call can name.
};

/// The reason of a stop that no call of the client's can name is this program's, whatever the calls
/// before it met and got over, such as the look for a project of the working id.
Stop OwnStop()
{
    return Stop{rox::ErrorCode(rox::errors::InvalidArgument), true};
}

/// What the tries of one save-new have made so far, from which a retry carries on once the work unit is made.
struct Made
{
    std::shared_ptr<rox::ICollaborationProject> project;
    std::shared_ptr<rox::ICollaborationTeam> team;
    bool isWorkUnitMade = false;
    SentConfigs sent;
};

/// What the step itself could not name is a fault of this program.
rox::ErrorCode LastFailure()
{
    const rox::ErrorCode recorded = rox::IApplication::Get()->GetLastError();
    return recorded.IsError() ? recorded : rox::ErrorCode(rox::errors::InvalidArgument);
}

/// Stops with the reason of the call that failed. What the try made is taken back through the record of
/// owed work once the person has read why, unless they try again.
Stop StopWithReason()
{
    return Stop{LastFailure()};
}

/// How a step of the road after the work unit ended: `failure` is that of the client's calls in the step,
/// and empty when the step stopped for a reason of this program's own.
struct Step
{
    bool done = false;
    rox::ErrorCode failure;
};

template <class Work>
Step Take(Work work)
{
    const rox::ErrorRecord record;
    const bool done = work();
    return {done, done ? rox::ErrorCode() : rox::IApplication::Get()->GetLastError()};
}

/// Nothing when the road got as far as the work unit with its permission, its building and its sets; a stop
/// of the store until then is told, with its reason. A stop of this program's own after the work unit was
/// made leaves in the cloud what was made before it: the work unit's content is then sent by the save.
std::optional<Stop> TrySaveAsNewWorkUnit(tund::IDocument& document, const tund::IDataset& dataset,
                                         const SaveNewDatasetValues& values, Made& made)
{
    const rox::ErrorRecord record;
    zelt::ZeltProgressBar progress;
    progress.start();
    if (!made.project)
        made.project = CreateProject(values.projectName);
    if (!made.project)
        return StopWithReason();
    rox::ICollaborationProject& project = *made.project;
    progress.setValue(10);

    if (!made.team)
        made.team = rox::ICollaborationTeamManager::Get()->CreateTeam(values.teamName, project.GetProjectId());
    VESK_CHECK(made.team, "faile to create team!", return StopWithReason());
    progress.setValue(20);

    if (!made.isWorkUnitMade &&
        !CreateWorkUnit(project, ToString(dataset.GetId()), values.datasetName, made.team->GetId()))
        return StopWithReason();
    made.isWorkUnitMade = true;
    progress.setValue(30);
    if (const Step permission = Take([&] { return HasEditRight(ToString(dataset.GetId())); }); !permission.done)
        return Stop{permission.failure.IsError() ? permission.failure : LastFailure()};

    std::wstring buildingId;
    const Step building = Take([&] {
        buildingId = FindBuildingId(project, values.buildingName);
        return !buildingId.empty();
    });
    if (building.failure.IsError())
        return Stop{building.failure};
    VESK_CHECK(building.done, "获取子项出错，这是功能性错误，请立即修复!", return OwnStop());

    // However this ends, the cloud has the work unit but not its content: the next save must not be skipped.
    const auto keepModified = qScopeGuard([&] { document.SetModified(true); });
    const Step whole = Take([&] {
        return CreateDatasetImpl::UploadProjectConfigAfterCreate(project, dataset, document, buildingId, &made.sent);
    });
    if (whole.failure.IsError())
        return Stop{whole.failure};
    // The levels or grids reached the cloud but not the document: the work unit is not whole.
    VESK_CHECK(whole.done, "关联子项出错，这是功能性错误，请立即修复!", return OwnStop());
    progress.setValue(50);

    yel::DocumentStatesManager::Get()->SetWorkingDatasetId(dataset.GetId());
    UploadComponentLibrary(project);
    progress.setValue(80);
    const bool hasSettings = UploadSoftwareConfig(project.GetProjectId());
    // The work ends with its last upload: until then a kill leaves it to be undone at the next start.
    rox::IOwedWork::Get()->Finish();
    if (!hasSettings)
        return std::nullopt;
    progress.setValue(90);

    document.SetName(values.datasetName);
    progress.setValue(100);
    progress.finish();
    SendOpenedLatelyWorkUnit(project.GetProjectId(), dataset.GetId(), keys::Success);
    LatestOpenedManager::Get()->AddLatestOpenedList(
        {dataset.GetId(), values.datasetName, project.GetProjectId(), values.projectName});
    return std::nullopt;
}

void TellAboutProject(const wchar_t* text, const SaveNewDatasetValues& values, zelt::AnnouncementLevel level)
{
    CollaborationMessageBox::ShowWeak(QTr(text).arg(QString::fromStdWString(values.projectName)).toStdWString(), level);
}

/// What a try that stopped made goes again through the record of owed work, which tries at once, by when
/// the network may be back or the session renewed, and otherwise sends it with the next call that reaches the
/// store. A project that the store can no longer take back stays, and the person hears so. `endedSession`,
/// the failure of a session that ended and was not renewed, is why what is left waits for the next login.
/// False when anything of it is still there.
bool GiveUp(const SaveNewDatasetValues& values, const rox::ErrorCode* endedSession)
{
    const rox::GivenUp given = rox::IOwedWork::Get()->GiveUp();
    if (!given.dropped.empty()) {
        TellAboutProject(L"新建的项目“%1”未能撤销，仍留在协同平台中", values, zelt::AnnouncementLevel::Error);
        return false;
    }
    if (given.kept.empty())
        return true;
    if (endedSession) {
        const QString told = QTr(L"%1。新建的项目“%2”将在重新登录后删除")
                                 .arg(QString::fromStdWString(endedSession->GetErrorMessage()),
                                      QString::fromStdWString(values.projectName));
        CollaborationMessageBox::ShowWeak(told.toStdWString(), zelt::AnnouncementLevel::Warning);
        return false;
    }
    TellAboutProject(L"新建的项目“%1”将在连接恢复后删除", values, zelt::AnnouncementLevel::Warning);
    return false;
}

/// A stop of this program's own after the work unit was made: 重试 carries on from the work unit, as for any
/// other stop there.
bool AskToCarryOn()
{
    using Option = MessageBoxOptions;
    return CollaborationMessageBox::ShowStrong(Tr(L"创建失败"), Tr(L"程序仿佛出现了问题，工作单元创建失败。"),
                                               Tr(L"-您可以重试\n-您亦可以联系客服人员"),
                                               zelt::AnnouncementLevel::Error,
                                               {Option::Retry, Option::Ok}) == Option::Retry;
}

/// Nothing is made in the store before the record of owed work holds the save-new. False when it could not
/// be written and the person gave up.
bool BeginWork(const SaveNewDatasetValues& values)
{
    for (rox::ErrorCode error; !rox::IOwedWork::Get()->Begin(values.projectName, error);) {
        if (CommonUtil::ErrorCodeMessageBox(error, Tr(L"创建失败")) != ErrorOutcome::Retry)
            return false;
    }
    return true;
}

/// A try that stops tells why. 重试 carries on with the work unit once it is made, and otherwise tries again
/// from the start, once nothing of the try is left; giving up takes back all that the tries made, the project
/// with it. False when it stopped so.
bool SaveAsNewWorkUnit(tund::IDocument& document, const tund::IDataset& dataset, const SaveNewDatasetValues& values)
{
    Made made;
    for (;;) {
        if (!rox::IOwedWork::Get()->IsOpen() && !BeginWork(values))
            return false;
        const std::optional<Stop> stop = TrySaveAsNewWorkUnit(document, dataset, values, made);
        if (!stop)
            return true;
        const std::wstring session = rox::IUserAuthorization::Get()->GetAccessToken();
        const bool retry = stop->isOwn
                               ? AskToCarryOn()
                               : CommonUtil::ErrorCodeMessageBox(stop->failure, Tr(L"创建失败")) == ErrorOutcome::Retry;
        if (retry && made.isWorkUnitMade)
            continue;
        made = {};
        // The box asks an ended session to log in again; a new login has a new token.
        const bool sessionEnded = CommonUtil::ClassifyErrorCode(stop->failure) == ErrorCategory::Session &&
                                  rox::IUserAuthorization::Get()->GetAccessToken() == session;
        if (!GiveUp(values, sessionEnded ? &stop->failure : nullptr) || !retry)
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
