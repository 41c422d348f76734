/*
 * Handles the test panel's buttons for projects, teams and work units. The handlers share the
 * journal state, above all the id of the current project: creating or importing a project stores
 * it, deleting that project clears it, and the team and work unit handlers need it. Most handlers
 * begin with checks that tell the user what is missing and return false, then call the
 * collaboration services and report the outcome. Created work units are also recorded in the
 * state, and the button that deletes them works from that record.
 */
#include "VeskCollaborationJournalDialog.h"

#include "ROXSettings/VeskCollaborationJournalState.h"
#include "TestPanelMessages.h"
#include "VeskGuard.h"
#include "ui_VeskCollaborationJournalDialog.h"

#include <rox/HttpClient.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/ICollaborationTeamManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/FileSystem.h>
#include <tund/GuidUtils.h>
#include <tund/ICommandManager.h>
#include <tund/JournalUtils.h>
#include <tund/LogManager.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationLoginManager.h>
#include <yel/DocumentStatesManager.h>

namespace vesk {
namespace {

using namespace testPanel;
using Tell = bool (*)(const std::wstring& title, const std::wstring& text);

// Export writes this file into the logs folder, and import during a replay reads it from there, so
// both must use the same name.
const std::wstring ExportFileName = L"Project.collaboration";
constexpr wchar_t NoProject[] = L"协同项目不存在，可能没有创建或者已被删除";
constexpr wchar_t NoProjectToOpenIn[] = L"协同项目不存在，可能没有导入或者已被删除";

CollaborationJournalState& State()
{
    return *CollaborationJournalState::Get();
}

// The message is shown just when the condition fails, because || skips tell otherwise. As tell
// returns false, the whole expression then is false and the caller can stop on it.
bool CheckLoggedIn(Tell tell = Box)
{
    return CollaborationLoginManager::Get()->GetIsLogged() || tell(ProjectTitle, L"请先登录");
}

// This looks at the stored id alone; it does not ask the server whether the project still exists.
bool CheckHasProject(Tell tell = Box, const wchar_t* otherwise = NoProject)
{
    return !State().GetProjectId().empty() || tell(ProjectTitle, otherwise);
}

bool CheckFilled(const std::wstring& text, const wchar_t* title, const wchar_t* otherwise, Tell tell = Box)
{
    return !text.empty() || tell(title, otherwise);
}

std::wstring GetExportPath()
{
    return tund::FilePath::Combine(tund::LogManager::Get()->GetLogsFolder(), ExportFileName);
}

void ImportProject(const std::wstring& projectId)
{
    State().SetProjectId(projectId);
    Box(ProjectTitle, L"协同项目已导入");
}

/// The project's specialty for this application; empty when it has none.
std::wstring FindOwnSpecialty(const std::map<int, std::wstring>& specialties)
{
    const std::map<std::wstring, int> codes = {{L"YEL", rox::specialties::Architecture},
                                               {L"WIM", rox::specialties::Structure},
                                               {L"VESK", rox::specialties::Mep}};
    const auto code = codes.find(yel::DocumentStatesManager::Get()->GetApplicationType());
    // The lookup takes two steps, from application type to specialty code and from code to the
    // project's own specialty. An unknown application and a project without the code both end at
    // specialties.end(): "VESK" in a project that has just the Architecture entry gives an empty
    // string.
    const auto specialty = code == codes.end() ? specialties.end() : specialties.find(code->second);
    return specialty == specialties.end() ? std::wstring() : specialty->second;
}

} // namespace

void CollaborationJournalDialog::OnCreateProjectButtonClick()
{
    if (!CheckLoggedIn())
        return;
    // The state holds one project id, so a second project would replace the first and leave the
    // panel unable to delete it through that id.
    if (!State().GetProjectId().empty()) {
        Box(ProjectTitle, L"协同项目已存在，重新创建需要删除原有的项目");
        return;
    }
    const std::wstring name = TextOf(m_ui->projectNameLineEdit);
    if (!CheckFilled(name, ProjectTitle, L"项目名称为空"))
        return;

    std::wstring projectId;
    VESK_CHECK(rox::ICollaborationProjectManager::Get()->CreateProject(name, projectId), "pCollaborationProject为空",
               return );
    if (!CheckFilled(projectId, ProjectTitle, L"项目创建失败"))
        return;
    VESK_CHECK(State().UpdateDatasetOwners(projectId), "UpdateDatasetOwner失败", return );
    // The id is stored last, so a failure in the steps above leaves the panel without a current
    // project.
    State().SetProjectId(projectId);
}

void CollaborationJournalDialog::OnDeleteProjectButtonClick()
{
    if (!CheckHasProject())
        return;
    // The id is cleared only after the deletion succeeded; after a failure it is kept, so the user
    // can try again.
    if (rox::HttpClient::deleteProject(State().GetProjectId()))
        State().SetProjectId({});
    else
        Box(ProjectTitle, L"删除项目失败：" + State().GetProjectId());
}

void CollaborationJournalDialog::OnDeleteProjectByNameButtonClick()
{
    // The loop goes on after a match, so several projects with the same name are all sent for
    // deletion. The name must match the field exactly.
    for (const auto& project : rox::ICollaborationProjectManager::Get()->GetProjects()) {
        if (project && project->GetProjectName() == TextOf(m_ui->projectNameLineEdit))
            rox::HttpClient::deleteProject(project->GetProjectId());
    }
}

void CollaborationJournalDialog::OnExportProjectButtonClick()
{
    if (!CheckHasProject())
        return;
    // The file holds nothing but the project id as UTF-8 text; the project's contents are not
    // exported.
    if (tund::FileUtility::Save(GetExportPath(), QString::fromStdWString(State().GetProjectId()).toUtf8()))
        Box(ProjectTitle, L"协同项目已导出：Logs下面" + ExportFileName);
    else
        Box(ProjectTitle, L"导出项目失败：" + GetExportPath());
}

void CollaborationJournalDialog::OnImportProjectButtonClick()
{
    // A replay must not wait for a user in a file dialog, so it takes the path that the export
    // button writes to.
    const std::wstring path =
        tund::JournalUtils::IsInReplay()
            ? GetExportPath()
            : tund::UiCommonDialog::ShowOpenFileDialog(Tr(L"导入项目"), tund::LogManager::Get()->GetLogsFolder(),
                                                       L"All(*.collaboration);;");
    if (path.empty())
        return;
    // A file that cannot be loaded is treated like an empty one, and the import then ends without
    // a message.
    const std::wstring projectId =
        tund::StringUtil::ToWString(tund::FileUtility::Load(path).value_or("").toStdString());
    if (!projectId.empty())
        ImportProject(projectId);
}

void CollaborationJournalDialog::OnImportProjectFromInputButtonClick()
{
    const std::wstring projectId = TextOf(m_ui->projectIdLineEdit);
    if (CheckFilled(projectId, WorkUnitTitle, L"projectId为空"))
        ImportProject(projectId);
}

void CollaborationJournalDialog::OnCreateTeamButtonClick()
{
    const std::wstring name = TextOf(m_ui->teamNameLineEdit);
    // The checks run from left to right and stop at the first failure, so the user sees one
    // message at a time.
    if (!CheckLoggedIn(Board) || !CheckHasProject(Board) || !CheckFilled(name, L"团队", L"团队名称为空", Board))
        return;
    VESK_CHECK(rox::ICollaborationTeamManager::Get()->CreateTeam(name, State().GetProjectId()), "faile to create team!",
               return );
    Board(L"团队", L"团队创建成功");
}

void CollaborationJournalDialog::OnCreateDatasetButtonClick()
{
    const std::wstring name = TextOf(m_ui->datasetLineEdit);
    const std::wstring teamId = TextOf(m_ui->teamIdLineEdit);
    if (!CheckLoggedIn() || !CheckHasProject() || !CheckFilled(name, WorkUnitTitle, L"工作单元名称为空") ||
        !CheckFilled(teamId, WorkUnitTitle, L"TeamId为空"))
        return;

    rox::ErrorCode error;
    std::map<int, std::wstring> specialties;
    const auto project = rox::ICollaborationProject::Load(State().GetProjectId(), error);
    VESK_CHECK(project && project->GetSpecialtyTypes(specialties) && !specialties.empty(), "项目的专业类型获取失败。",
               return );
    const std::wstring specialty = FindOwnSpecialty(specialties);
    VESK_CHECK(!specialty.empty(), "机电专业类型的ID获取失败。", return );

    // The GUID keeps cloud names apart, so the same name can be entered again in repeated test
    // runs. The typed name is kept in the mapping below.
    const std::wstring cloudName = name + tund::GuidUtils::ToString(tund::GuidUtils::Generate());
    const std::string id =
        project->CreateDataset(cloudName, teamId, specialty, rox::IUserAuthorization::Get()->GetUserId(), error).id;
    VESK_CHECK(!id.empty(), "CreateDataset失败。", return );
    // The button that deletes created work units goes through the mapped ids, so a work unit
    // missing from the mapping would not be deleted by it.
    VESK_CHECK(State().AddDatasetIdMapping(tund::StringUtil::ToWString(id), name), "AddCreatedDataset失败", return );
    Box(WorkUnitTitle, L"工作单元创建成功");
}

// A failed deletion does not stop the loop; the failed ids are gathered into one message. With no
// mapped ids there is no failure, so success is reported.
void CollaborationJournalDialog::OnDeleteCreatedDatasetsButtonClick()
{
    QStringList failedIds;
    for (const std::wstring& id : State().GetMappedDatasetIds()) {
        rox::ErrorCode error;
        if (!rox::ICollaborationProjectManager::Get()->DeleteDataset(tund::StringUtil::ToString(id), error))
            failedIds.append(QString::fromStdWString(id));
    }
    if (failedIds.isEmpty())
        Box(WorkUnitTitle, L"新创建的工作单元删除成功");
    else
        Box(WorkUnitTitle, L"删除工作单元失败：" + failedIds.join(',').toStdWString());
}

void CollaborationJournalDialog::OnOpenDatasetButtonClick()
{
    const std::wstring datasetId = TextOf(m_ui->datasetIdLineEdit);
    if (!CheckLoggedIn() || !CheckHasProject(Box, NoProjectToOpenIn) ||
        !CheckFilled(datasetId, WorkUnitTitle, NoDatasetId))
        return;
    // toInt gives 0 for text that is not a number or does not fit an int, so the one comparison
    // rejects "", "abc", "0" and "-3" alike.
    const int version = m_ui->datasetVersionLineEdit->text().toInt();
    if (version < 1) {
        Box(WorkUnitTitle, BadVersion);
        return;
    }
    tund::ICommandManager::Get()->SendCommand(
        L"openDatasetCmd",
        {{L"datasetId", datasetId}, {L"projectId", State().GetProjectId()}, {L"datasetVersion", version}});
}

} // namespace vesk
