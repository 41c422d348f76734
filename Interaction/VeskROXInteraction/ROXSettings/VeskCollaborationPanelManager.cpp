#include "ROXSettings/VeskCollaborationPanelManager.h"

#include "Command/File/DownloadWorkers.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Jobs/VeskCollaborationJobList.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <rox/IOwedWork.h>
#include <tund/IDataset.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <yel/DocumentStatesManager.h>
#include <zelt/ZeltExtensionUtils.h>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

AppVersion appVersion;

tund::OwnerPtr<CollaborationPanelManager>& Instance()
{
    // Made first, so that it is still there when a manager that was never destroyed unsubscribes at exit.
    tund::IDocumentManager::Get();
    static tund::OwnerPtr<CollaborationPanelManager> instance;
    return instance;
}

void SendDatasetOpenedMessage(CollaborationPanel& panel, const tund::IDataset& dataset)
{
    panel.SendMessageToWeb(keys::OpenWorkUnit,
                           {{keys::DatasetId, ToString(dataset.GetId())},
                            {keys::Version, std::to_string(dataset.GetDatasetVersion()->GetVersion())}});
}

void SendCloseMessage(CollaborationPanel& panel, const std::wstring& datasetId)
{
    TextMembers arguments;
    if (!datasetId.empty())
        arguments.emplace_back(keys::DatasetId, ToString(datasetId));
    panel.SendMessageToWeb(keys::WorkUnitClosed, arguments);
}

/// While a job still needs the permission, the transfer-list timer gives it back later.
void ReleasePermissionUnlessUploading(const tund::IDataset& dataset)
{
    if (CollaborationPanelManager::IsDatasetUploading(&dataset)) {
        CollaborationJobsTimer::Get()->ReleasePermissionAfterJobs(dataset.GetId());
        return;
    }
    ReleaseEditPermission(dataset.GetId());
    CollaborationJobList::Get()->MarkDatasetJobsHandled(dataset.GetId());
}

void ForgetWorkingIds()
{
    CollaborationProjectSettingForPS::Instance()->SetWorkingProjectId({});
    CollaborationProjectSettingForPS::Instance()->SetWorkingDatasetId({});
}

/// True when there was a transfer to tell of.
bool TellIfUploading(const std::wstring& title, const std::wstring& text)
{
    if (!CollaborationPanelManager::IsDatasetUploading(nullptr))
        return false;
    CollaborationMessageBox::ShowStrong(Tr(title), Tr(text), {MessageBoxOptions::Ok});
    return true;
}

bool ConfirmCloseApplication()
{
    return !TellIfUploading(L"关闭软件提示",
                            L"无法关闭，有工作单元正在上传中，您可以在协同面板-传输列表中查看上传进度");
}

void NotifyCloseWhileUploading()
{
    TellIfUploading(L"关闭工作单元提示",
                    L"工作单元正在上传中，关闭工作单元不影响上传流程，关闭后，您可以在协同面板-传输列表中查看上传进度");
}

/// The service will not hear of the exit. Whoever opens the work unit next can take the permission away.
void TellPermissionLeftHeld()
{
    CollaborationMessageBox::ShowStrong(Tr(L"关闭软件提示"),
                                        Tr(L"未能通知服务器解除编辑状态，工作单元的编辑权仍被本应用程序占用"),
                                        Tr(L"-再次打开此工作单元时，您可以通过解除编辑状态获得编辑权"),
                                        zelt::AnnouncementLevel::Warning, {MessageBoxOptions::Ok});
}

/// Owed work that ended with something left in the store, which the person was told would go.
void TellOwedWorkEnd(const rox::OwedWorkEnd& end)
{
    const QString reason = QString::fromStdWString(end.reason);
    const QString text =
        end.name.empty() ? reason : QTr(L"“%1”未能全部撤销：%2").arg(QString::fromStdWString(end.name), reason);
    CollaborationMessageBox::ShowWeak(text.toStdWString(), zelt::AnnouncementLevel::Warning);
}

} // namespace

bool CollaborationPanelManager::Initialize(const std::wstring& appName, const AppVersion& version)
{
    rox::IApplication* client = rox::IApplication::Get();
    client->SetAppName(appName);
    client->SetAppKeyAndSecret(CollaborationLoginManager::GetAppKey(), CollaborationLoginManager::GetAppSecret());
    client->SetAppVersion(version);
    rox::IOwedWork::Get()->SetEndHandler(&TellOwedWorkEnd);
    client->Start();
    client->SetOnline(true);

    appVersion = version;
    zelt::NotificationCenter::get()->subscribe(zelt::ENotificationChannel::Application, Get());
    return true;
}

void CollaborationPanelManager::Destroy()
{
    DownloadWorkers::Destroy();
    CollaborationJobsTimer::Destroy();
    Instance().reset();
    // The client outlives this library, which the handler is code of.
    rox::IOwedWork::Get()->SetEndHandler({});
    if (!rox::IApplication::Get()->Close())
        TellPermissionLeftHeld();
}

CollaborationPanelManager* CollaborationPanelManager::Get()
{
    auto& instance = Instance();
    if (!instance)
        instance.reset(new CollaborationPanelManager);
    return instance.get();
}

const AppVersion& CollaborationPanelManager::GetAppVersion()
{
    return appVersion;
}

bool CollaborationPanelManager::IsDatasetUploading(const tund::IDataset* dataset)
{
    CollaborationJobList* jobs = CollaborationJobList::Get();
    jobs->UpdateJobs();
    return dataset ? !jobs->IsDatasetJobsFinished(dataset->GetId()) : !jobs->IsAllJobsFinished();
}

CollaborationPanelManager::CollaborationPanelManager()
{
    tund::IDocumentManager::Get()->GetDocumentEvent()->AddHandler(this);
}

// The notification centre forgets a destroyed handler by itself.
CollaborationPanelManager::~CollaborationPanelManager()
{
    tund::IDocumentManager::Get()->GetDocumentEvent()->RemoveHandler(this);
}

CollaborationPanel* CollaborationPanelManager::GetDatasetDlg() const
{
    return qobject_cast<CollaborationPanel*>(ZeltCollaborationPanel::getQtWidget());
}

void CollaborationPanelManager::On(const tund::DocumentEvent& event)
{
    if (zelt::ZeltExtensionUtils::isApplicationSilent() || !event.document->IsUserDocument())
        return;

    yel::DocumentStatesManager* states = yel::DocumentStatesManager::Get();
    states->ClearDocumentState(event.document);

    CollaborationPanel* panel = GetDatasetDlg();
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(event.document);
    switch (event.type) {
    case tund::DocumentEventType::Opened:
        if (panel && dataset)
            SendDatasetOpenedMessage(*panel, *dataset);
        break;
    case tund::DocumentEventType::Closing:
        // Only the closing document's own: the working work unit may be another, and still open.
        if (!dataset)
            break;
        if (panel)
            SendCloseMessage(*panel, dataset->GetId());
        if (!event.document->IsReadOnly())
            ReleasePermissionUnlessUploading(*dataset);
        if (dataset->GetId() == states->GetWorkingDatatsetId())
            ForgetWorkingIds();
        break;
    }
}

void CollaborationPanelManager::OnNotificationEvent(zelt::INotificationCenterEventArgs* args)
{
    if (auto* closing = dynamic_cast<zelt::PreCloseApplicationEventArgs*>(args); closing && !ConfirmCloseApplication())
        closing->goAhead = false;

    const auto* display = dynamic_cast<const zelt::ProjectDisplayEventArgs*>(args);
    if (display && display->kind == zelt::ProjectDisplayEventArgs::Kind::Closing)
        NotifyCloseWhileUploading();
}

} // namespace vesk

bool InitializeCollaborationPanel(const wchar_t* appName, const vesk::AppVersion* version)
{
    return vesk::CollaborationPanelManager::Initialize(appName, *version);
}

void DestroyCollaborationPanel()
{
    vesk::CollaborationPanelManager::Destroy();
}
