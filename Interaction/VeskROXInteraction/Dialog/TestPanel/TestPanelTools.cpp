/*
 * Runs the test panel's tools: publishing, the issue screenshot, the conversion of level data and
 * the upgrade test. The first two hand their work to commands, the conversion works on the dataset
 * of the document now shown, and the upgrade test starts a separate program with a JSON request
 * and waits for it. Results are shown in a message box or on the message board. The screenshot and
 * the upgrade test also use the shared journal state, for the picture's path and for the saved
 * dataset id and version.
 */
#include "VeskCollaborationJournalDialog.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "Protocol/VeskJson.h"
#include "ROXSettings/VeskCollaborationJournalState.h"
#include "TestPanelMessages.h"
#include "VeskGuard.h"
#include "ui_VeskCollaborationJournalDialog.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/StringUtil.h>
#include <vesk/ProjectConfigConvertUtils.h>
#include <vesk/VeskRoxUtils.h>

#include <QProcess>

namespace vesk {
namespace {

using namespace testPanel;
using tund::StringUtil::ToString;

// This is filled by position in OnUpgraderTestButtonClick, so the order of the fields matters:
// userName, password and debugMode have the same type, and swapping them would still compile.
struct UpdaterRequest
{
    /// It holds the password, which is that tool's interface. Never log or show it.
    std::string ToJson() const
    {
        rapidjson::Document json(rapidjson::kObjectType);
        JsonAllocator& allocator = json.GetAllocator();
        json.AddMember("command", "upgradeDataset", allocator);
        // Passing the allocator copies the string into the document, whereas the literal keys are
        // merely referred to.
        json.AddMember("datasetId", rapidjson::Value(datasetId, allocator), allocator);
        json.AddMember("datasetVersion", version, allocator);
        json.AddMember("userName", rapidjson::Value(userName, allocator), allocator);
        json.AddMember("password", rapidjson::Value(password, allocator), allocator);
        json.AddMember("isExitOnDebugWarning", 1, allocator);
        // The key is left out altogether when no debug mode was entered, instead of being sent as
        // an empty string.
        if (!debugMode.empty())
            json.AddMember("debugMode", rapidjson::Value(debugMode, allocator), allocator);
        return JsonValueToString(json);
    }

    std::string datasetId;
    int version;
    std::string userName;
    std::string password;
    std::string debugMode;
};

void RunUpdater(const UpdaterRequest& request)
{
    QProcess updater;
    updater.setProcessChannelMode(QProcess::ForwardedChannels);
    updater.start(QString::fromStdWString(GetExecutableDirectory() + VeskRoxUtils::GetDatasetUpdaterTool()),
                  {QString::fromStdString(request.ToJson())});
    // A timeout of -1 means no limit. Both waits block the calling thread, so the panel does not
    // respond until the tool has ended.
    VESK_CHECK(updater.waitForStarted(-1), "进程启动失败", return );
    updater.waitForFinished(-1);

    // For a process that was killed, Qt gives the number of the signal as the exit code.
    const int result =
        updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -std::max(1, updater.exitCode());
    // A normal exit shows its own code. A process killed by signal 9 shows -9, and an abnormal end
    // with exit code 0 shows -1, so it cannot be mistaken for a result of 0.
    Board(ProjectTitle, L"升级测试结果：" + std::to_wstring(result));
}

} // namespace

void CollaborationJournalDialog::Publish(MvdOption option)
{
    // The flag is cleared before the command is sent, so whatever the command sets off already
    // finds it false.
    m_reloadOnClose = false;
    tund::ICommandManager::Get()->SendCommand(L"PublishDatasetCmd", {{L"MvdOption", static_cast<int>(option)}});
}

void CollaborationJournalDialog::OnIssueShotTestButtonClick()
{
    // Otherwise the picture of an earlier run would pass for this one's.
    CollaborationJournalState::Get()->SetScreenshotPath({});
    tund::ICommandManager::Get()->SendCommand(L"veskCollaborationIssueShotCommand");

    // The path is read straight after sending, so the command must have stored it by the time
    // SendCommand returns.
    const std::wstring path = CollaborationJournalState::Get()->GetScreenshotPath();
    Box(L"问题快照", tund::FileInfo(path).IsFile() ? L"视窗截图成功，Log下面：" + tund::FilePath::GetFileName(path)
                                                   : L"视窗截图失败");
}

void CollaborationJournalDialog::OnLevelConvertFixButtonClick()
{
    const tund::IUiDocument* shown = tund::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    const tund::IDataset* dataset = shown ? tund::IDatasetManager::Get()->GetDataset(shown->GetDocument()) : nullptr;
    if (!dataset)
        return;
    const auto project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(dataset->GetId()));
    VESK_CHECK(project, "spProject为空", return );

    std::vector<std::wstring> buildingIds;
    // Just the first building id is passed on for conversion. If there is no building or the
    // conversion fails, no message appears.
    if (project->GetDatasetBuildingIds(dataset->GetId(), buildingIds) && !buildingIds.empty() &&
        ProjectConfigConvertUtils::ConvertOldCloudConfigToNewForce(project.get(), buildingIds.front()))
        Board(L"数据修复", L"标高数据已更新");
}

void CollaborationJournalDialog::OnUpgraderTestButtonClick()
{
    std::wstring datasetId = CollaborationJournalState::Get()->GetSavedDatasetId();
    int version = CollaborationJournalState::Get()->GetSavedDatasetVersion();
    // The saved id and version are used as a pair. If either is unusable, both come from the input
    // fields, so an id is not combined with a version from the other source: a saved id with
    // version 0 is dropped too.
    if (datasetId.empty() || version < 1) {
        datasetId = TextOf(m_ui->datasetIdLineEdit);
        version = m_ui->datasetVersionLineEdit->text().toInt();
    }
    if (datasetId.empty() || version < 1) {
        Board(WorkUnitTitle, datasetId.empty() ? NoDatasetId : BadVersion);
        return;
    }

    // The tool gets the id from the dataset's description, not the one that was saved or typed.
    RunUpdater({rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ToString(datasetId)).datasetId, version,
                m_ui->testUserComboBox->currentText().toStdString(), ToString(GetTestPassword()),
                ToString(TextOf(m_ui->debugModeLineEdit))});
}

} // namespace vesk
