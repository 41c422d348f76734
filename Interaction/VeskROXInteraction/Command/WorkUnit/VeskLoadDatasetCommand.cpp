#include "Command/WorkUnit/OpenBuildingSetup.h"
#include "Command/WorkUnit/OpenChoices.h"
#include "Command/WorkUnit/OpenDocumentSteps.h"
#include "Command/WorkUnit/ScopedEditPermission.h"
#include "Command/WorkUnit/VeskLatestOpenedHandler.h"
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "ROXSettings/CollaborationUiDocumentCloseStrategy.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskCommonUtil.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <jo/JoDocumentUtils.h>
#include <rox/IApplication.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ILocalCacheManager.h>
#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IDocumentManager.h>
#include <tund/IUserTransaction.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationProjectHttpUtils.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/ComponentHttpUtils.h>
#include <vesk/INetworkCheck.h>
#include <vesk/ProjectConfigConvertUtils.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;
using Outcome = CmdExecuteResult;

constexpr wchar_t DefaultTemplate[] = L"Templates/DefaultTemplate.vesk";

const tund::DebugMode startFromEmptyDocument(L"UseNewEmptyDocumentAsCollaborationEmptyProjectInitialization",
                                             L"在本地新建文档文件作为协同新工作单元的初始化文档",
                                             tund::DebugGroup::Collaboration,
                                             L"在本地新建文档文件作为协同新工作单元的初始化文档");

struct Request
{
    std::wstring projectId;
    std::wstring datasetId;
    int version = 0; ///< Of the local copy. From the cloud, the latest is loaded.
    bool fromRecentList = false;
};

/// A journal names the project and the work units of the run that recorded it.
void MapToReplay(const tund::CommandParameters& parameters, Request& request)
{
    const CollaborationJournalState* journal = CollaborationJournalState::Get();
    request.projectId = journal->GetProjectId();
    if (const auto name = parameters.find(L"datasetName"); name != parameters.end()) {
        if (const std::wstring id = journal->GetReplayDatasetId(name->second.AsWString(), /*forLink=*/false);
            !id.empty())
            request.datasetId = id;
    }
}

std::optional<Request> ReadRequest(const tund::CommandParameters& parameters)
{
    VESK_CHECK(parameters.count(L"projectId"), "projectIdParam 为空", return {});
    VESK_CHECK(parameters.count(L"datasetId"), "datasetIdParam 为空", return {});
    VESK_CHECK(parameters.count(L"datasetVersion"), "datasetVersionParam 为空", return {});

    Request request{parameters.at(L"projectId").AsWString(), parameters.at(L"datasetId").AsWString(),
                    parameters.at(L"datasetVersion").AsInt(), parameters.count(L"latestOpened") > 0};
    if (tund::JournalUtils::IsInReplay())
        MapToReplay(parameters, request);
    return request;
}

bool HasDatasetVersion(const std::wstring& datasetId)
{
    const auto version = rox::IDataset::Create(ToString(datasetId))->GetCloudVersionInfo();
    return version && version->GetVersion() > 0;
}

/// One opening of one work unit. Its members go in reverse order on every way out: first the page
/// hears the end, then a permission that nothing uses is given back.
class Opening
{
public:
    explicit Opening(Request request)
        : m_request(std::move(request))
    {}

    /// Everything up to the document in its window.
    Outcome Open();

    /// What follows a successful Open, once its outcome is stored.
    void FollowUp();

    /// The failure that a failed Open told of, where it is not the client's last error.
    const std::optional<rox::ErrorCode>& GetFailure() const { return m_failure; }

private:
    bool LoadProject();
    OpenMode NegotiatePermission();
    bool PrepareBuilding();
    bool ChooseBuilding();
    bool ChooseCopy();
    void SetProjectSettingRight() const;
    bool PrepareHost();
    bool LoadDocument();
    void UpdateDocumentState() const;
    bool IsFromTemplate() const;
    bool Configure();
    void UpdateTemplateFamilies() const;
    bool LoadComponentsAndSettings();
    /// Shows why when it fails, and tries again when the person asks.
    bool LoadProjectSettings();

    Request m_request;
    std::shared_ptr<rox::ICollaborationProject> m_project;
    std::wstring m_buildingId;
    bool m_offline = !rox::IApplication::Get()->IsOnline() || !INetworkCheck::Get()->IsConnected();
    bool m_readOnly = m_offline;
    bool m_fromLocalCopy = m_offline;
    tund::IDataset* m_dataset = nullptr;
    tund::IDocument* m_document = nullptr;
    std::optional<ScopedEditPermission> m_permission;
    std::optional<LatestOpenedHandler> m_handler;
    std::optional<rox::ErrorCode> m_failure;
};

Outcome Opening::Open()
{
    if (!LoadProject())
        return Outcome::Failure;
    VESK_CHECK(FindPanel(), "pDlg is nullptr", return Outcome::Failure);
    const OpenMode mode = m_offline ? OpenMode::ReadOnly : NegotiatePermission();
    if (mode == OpenMode::Failed)
        return Outcome::Failure;
    if (mode == OpenMode::Cancelled)
        return Outcome::Cancelled;
    if (!PrepareBuilding())
        return Outcome::Failure;
    if ((!m_readOnly && !ChooseBuilding()) || (!m_offline && !ChooseCopy()))
        return Outcome::Cancelled;
    if (!m_offline)
        SetProjectSettingRight();
    if (!PrepareHost())
        return Outcome::Failure;

    m_handler.emplace(m_request.fromRecentList, m_request.projectId, m_request.datasetId);
    if (!LoadDocument() || !Configure())
        return Outcome::Failure;

    jo::JoDocumentUtils::PrepareUiForOpenDocument(m_document);
    UpdateTemplateFamilies();
    m_handler->SetProgressValue(70);
    if (!m_readOnly && !LoadComponentsAndSettings())
        return Outcome::Failure;

    m_handler->SetProgressValue(100);
    if (!m_fromLocalCopy)
        m_document->SetModified(false);
    m_handler->SetOpenResult(m_readOnly ? LatestOpenedHandler::Status::ReadOnly : LatestOpenedHandler::Status::Editing);
    return m_readOnly ? Outcome::ReadOnly : Outcome::Success;
}

void Opening::FollowUp()
{
    tund::IUiDocument* uiDocument = tund::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    VESK_CHECK(uiDocument, "pUiDoc is nullptr", return );
    uiDocument->Refresh();
    if (m_readOnly)
        return;

    m_handler->AddLatestOpenedRecord(m_request.projectId, m_request.datasetId, m_project->GetProjectName(),
                                     m_dataset->GetName());
    OfferProjectUpdates(*m_project, *m_document);
}

bool Opening::LoadProject()
{
    // The page offers a new login by itself; the recent list does not.
    if (m_request.fromRecentList && !RenewExpiredSession())
        return false;

    m_project = rox::ICollaborationProject::Load(m_request.projectId);
    if (!LatestOpenedHandler::CheckDatasetValid(m_request.fromRecentList, m_project.get(), m_request.datasetId))
        return false;
    VESK_CHECK(m_project, "spProject is nullptr", return false);
    return true;
}

OpenMode Opening::NegotiatePermission()
{
    const OpenMode mode = RequestEditPermission(m_request.datasetId);
    if (mode == OpenMode::Editing)
        m_permission.emplace(m_request.datasetId);
    m_readOnly = mode != OpenMode::Editing;
    return mode;
}

/// A work unit that has content but no building gets the default one. For an empty one, the user picks.
bool Opening::PrepareBuilding()
{
    std::vector<std::wstring> buildingIds;
    VESK_CHECK(m_project->GetDatasetBuildingIds(m_request.datasetId, buildingIds) || m_offline,
               "获取工作单元所属子项失败", return false);

    const std::wstring buildingId = buildingIds.empty() ? GetDefaultBiludingItemId(*m_project) : buildingIds.front();
    VESK_CHECK(!buildingId.empty(), "马甲呢？", return false);
    if (buildingIds.empty() && HasDatasetVersion(m_request.datasetId)) {
        VESK_CHECK(m_project->AssociateDatasetBuilding(m_request.datasetId, buildingId), "关联失败了", return false);
    }

    if (ProjectConfigConvertUtils::GetIsNeedConvertOldCloudConfig(m_project.get(), buildingId)) {
        VESK_CHECK(ProjectConfigConvertUtils::ConvertOldCloudConfigToNew(m_project.get(), buildingId),
                   "新旧云端配置转换失败", return false);
    }
    return true;
}

bool Opening::ChooseBuilding()
{
    const std::optional<std::wstring> buildingId = AssociateBuilding(*m_project, m_request.datasetId);
    m_buildingId = buildingId.value_or(L"");
    return buildingId.has_value();
}

bool Opening::ChooseCopy()
{
    const DatasetCacheClickButton copy = ChooseDatasetCache(m_request.datasetId, m_request.version);
    m_fromLocalCopy = copy == DatasetCacheClickButton::Local;
    return copy != DatasetCacheClickButton::None;
}

void Opening::SetProjectSettingRight() const
{
    bool mayEdit = false;
    const bool isSample =
        CollaborationProjectHttpUtils::GetInstance()->RequestSampleProject(m_request.projectId, mayEdit);
    tund::DebugModeManager::Singleton().SetDebugMode(L"AllowProjectSettingEdit", mayEdit && !isSample);
}

/// Tells the host what a work unit without content is made from.
bool Opening::PrepareHost()
{
    m_project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(m_request.datasetId));
    VESK_CHECK(m_project, "spProject is nullptr", return false);

    tund::IDatasetManager* datasets = tund::IDatasetManager::Get();
    datasets->SetDocumentInitializer(
        tund::MakeOwner<tund::NewNoltProjectDocumentInitializer>(m_project->GetProjectName()));
    if (!startFromEmptyDocument.IsOn())
        datasets->SetDefaultTemplatePath(tund::FilePath::Combine(GetExecutableDirectory(), DefaultTemplate));
    return true;
}

bool Opening::LoadDocument()
{
    m_handler->SetProgressValue(10);
    tund::IDatasetManager* datasets = tund::IDatasetManager::Get();
    std::string errorText;
    for (;;) {
        m_dataset = m_fromLocalCopy ? datasets->LoadDatasetVersion(m_request.datasetId, m_request.version, errorText)
                                    : datasets->LoadDataset(m_request.datasetId, errorText);
        if (m_dataset)
            break;
        const ErrorOutcome outcome = CommonUtil::ProcessErrorCode(errorText, Tr(L"打开失败"));
        if (outcome == ErrorOutcome::Reported)
            m_handler->NoteFailureTold();
        if (outcome != ErrorOutcome::Retry)
            break;
    }
    VESK_CHECK(m_dataset, "failed to load data set", tund::IDocumentManager::Get()->CloseCurrentDocument();
               return false);
    m_handler->SetProgressValue(20);

    UpdateDocumentState();
    m_document = m_dataset->GetDocument();
    m_handler->SetProgressValue(30);

    if (m_readOnly || LoadBuilding(*m_project, *m_document, m_buildingId))
        return true;
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    return false;
}

/// Not before the load: that closes what a failed open has left, and every close clears these ids.
void Opening::UpdateDocumentState() const
{
    CollaborationProjectSettingForPS::Instance()->SetWorkingProjectId(m_request.projectId);
    CollaborationProjectSettingForPS::Instance()->SetWorkingDatasetId(m_request.datasetId);
    yel::DocumentStatesManager::Get()->SetWorkingDatasetId(m_request.datasetId);
}

/// A local copy can be of version 0 too, but holds the user's work.
bool Opening::IsFromTemplate() const
{
    return !m_fromLocalCopy && m_dataset->GetDatasetVersion()->GetVersion() == 0;
}

bool Opening::Configure()
{
    VESK_CHECK(SetLinkElementVisibility(*m_document), "设置参照对象可见性失败", return false);
    bool converted = false;
    VESK_CHECK(m_readOnly || ProjectConfigConvertUtils::ConvertOldLocalConfigToNew(m_document, m_buildingId,
                                                                                   m_project.get(), converted),
               "旧轴网标高配置转换失败", return false);
    m_handler->SetProgressValue(50);
    if (m_readOnly)
        return true;

    VESK_CHECK(converted || InitLevelConfig(*m_project, *m_document, /*firstLoad=*/IsFromTemplate()),
               "初始化标高设置失败", return false);
    VESK_CHECK(InitCoordinate(*m_project, *m_document), "初始化坐标设置失败", return false);
    VESK_CHECK(CollaborationCommandUtils::DownloadProjectFonts(m_project.get()), "DownloadProjectFonts error",
               return false);
    return true;
}

/// The update deletes every family that the product database does not know, so that has to know the
/// project's components first.
void Opening::UpdateTemplateFamilies() const
{
    if (!IsFromTemplate())
        return;
    VESK_CHECK(ComponentHttpUtils::SyncComponentIdsToDb(m_request.projectId), "获取项目构件ID失败", return );
    tund::ICommandManager::Get()->SendCommand(L"veskUpdateTemplateFamilyIdCmd");
}

/// The failure of the settings' own calls when they had one, such as the network's; otherwise this
/// machine did not keep them, for the disk's reason where it refused them.
std::optional<rox::ErrorCode> UpdateProjectSettingOnce(tund::IDocument& document)
{
    const rox::ErrorRecord record; // What failed before, or failed the same way before, is not this call's.
    std::wstring reason;
    if (UpdateProjectSetting(document, &reason))
        return std::nullopt;
    if (const rox::ErrorCode failure = rox::IApplication::Get()->GetLastError(); failure.IsError())
        return failure;
    if (rox::ILocalCacheManager::Get()->CheckDiskSpace() == rox::DiskSpaceState::Low)
        return rox::ErrorCode::DiskFull();
    if (!reason.empty())
        return rox::ErrorCode(rox::errors::WriteFile, L"专业设置未能写入本机：" + reason);
    return rox::ErrorCode(rox::errors::WriteFile, L"专业设置未能写入本机");
}

bool Opening::LoadProjectSettings()
{
    for (;;) {
        const std::optional<rox::ErrorCode> failure = UpdateProjectSettingOnce(*m_document);
        if (!failure)
            return true;
        const ErrorOutcome outcome = CommonUtil::ErrorCodeMessageBox(*failure, Tr(L"打开失败"));
        if (outcome == ErrorOutcome::Reported)
            m_handler->NoteFailureTold();
        if (outcome != ErrorOutcome::Retry) {
            m_failure = failure;
            return false;
        }
    }
}

bool Opening::LoadComponentsAndSettings()
{
    SyncProjectComponents(m_request.projectId);
    if (!LoadProjectSettings()) {
        // A save of a document without the project's settings would replace them in a whole version.
        tund::IDocumentManager::Get()->CloseCurrentDocument();
        return false;
    }
    m_handler->SetProgressValue(95);

    const auto transaction = tund::IUserTransaction::Create(m_document, Tr(L"设置文档的圆柱体轮廓线开关状态"));
    VESK_CHECK(VeskGraphicsUtils::SetContorLineByConfig(m_document), "Fails to set contor line satus", return false);
    transaction->Commit();

    IVeskComponentUpgradeManager::Get(m_document)->Upgrade(m_request.projectId);
    return true;
}

} // namespace

/// Opens a cloud work unit in place of whatever is open, and stores the outcome on the panel.
class LoadDatasetCommand : public VeskCollaborationCommandBase
{
public:
    LoadDatasetCommand()
        : VeskCollaborationCommandBase(L"openDatasetCmd")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool IsEnabledImpl() const override { return false; }
    bool IsVisibleImpl() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override
    {
        CollaborationUiDocumentCloseStrategy(/*switching=*/true).CloseAllUiDocuments();
        std::optional<Request> request = GetCurrentUIDoc() ? std::nullopt : ReadRequest(parameters);
        if (!request) {
            SetPanelResult(Outcome::Failure);
            return {};
        }

        Opening opening(std::move(*request));
        const Outcome outcome = opening.Open();
        if (outcome == Outcome::Failure && opening.GetFailure())
            SetPanelFailure(*opening.GetFailure());
        else
            SetPanelResult(outcome);
        if (outcome == Outcome::Success || outcome == Outcome::ReadOnly)
            opening.FollowUp();
        return {};
    }
};

VESK_REGISTER_COMMAND(LoadDatasetCommand);

} // namespace vesk
