#include "Dialog/VeskCollaborationPanel.h"

#include "Dialog/VeskCollaborationLoginDialog.h"
#include "Protocol/VeskCollaborationMessage.h"
#include "ROXSettings/VeskCollaborationPanelListener.h"
#include "ROXSettings/VeskCollaborationPanelManager.h"
#include "VeskTranslate.h"

#include <fim/FimClientUtil.h>
#include <rox/IBaseConfigManager.h>
#include <rox/ICollaborationUiConfig.h>
#include <rox/ICollaborationUiWidget.h>
#include <rox/IJobManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskRoxUtils.h>
#include <yel/YelICollaborationPanel.h>

#include <QBoxLayout>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

/// The host finds it through its base class.
class CollaborationPanelFactory : public QtZeltCollaborationPanelFactory
{
    tund::OwnerPtr<QtZeltCollaborationPanel> Create() override { return tund::MakeOwner<CollaborationPanel>(); }
};

CollaborationPanelFactory factory;

/// A plain file asks for its session with a request instead.
bool TakesQuery(const std::string& base)
{
    const std::string plainFile = ".html";
    return base.size() >= plainFile.size() && base.substr(base.size() - plainFile.size()) != plainFile;
}

/// The address may hold the access token: never log or show it.
std::string makeUrl()
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    VESK_CHECK(session->IsLoggedIn(), "当前为未登录状态", return {});
    const rox::UserInfo user{ToString(session->GetAccessToken()), ToString(session->GetUserId()),
                             ToString(session->GetUserName())};

    rox::ICollaborationUiConfig* config = rox::ICollaborationUiConfig::Get();
    config->SetEnvironment(rox::IBaseConfigManager::Get()->GetEnvironment());
    config->SetUserInfo(user);
    std::string base = config->GetPageUrl();
    if (!TakesQuery(base))
        return base;

    std::string productName;
    PanelProtocolUtils::GetProductName(productName);
    return base + "&accessToken=" + user.accessToken + "&userId=" + user.userId + "&productName=" + productName +
           "&productVersion=" + CollaborationPanelManager::GetAppVersion().ToString();
}

bool CanLogOut()
{
    if (CollaborationPanelManager::IsDatasetUploading(nullptr)) {
        CollaborationMessageBox::ShowStrong(
            Tr(L"退出账号提示"), Tr(L"无法退出，有工作单元正在上传中，您可以在协同面板-传输列表中查看上传进度"),
            {MessageBoxOptions::Ok});
        return false;
    }
    if (const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
        document && !document->IsReadOnly()) {
        CollaborationMessageBox::ShowStrong(Tr(L"登出提醒"), Tr(L"需要先关闭所有工作单元，才能退出账号"),
                                            {MessageBoxOptions::Ok});
        return false;
    }
    return true;
}

} // namespace

CollaborationPanel::CollaborationPanel()
{
    Init();
}

CollaborationPanel::~CollaborationPanel() = default;

void CollaborationPanel::Init()
{
    m_tray = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    m_listener = tund::MakeOwner<VeskCollaborationPanelListener>(this);
    m_spChannel = rox::ICollaborationChannel::Create(m_listener.get());
    m_spWebWidget =
        rox::ICollaborationUiWidget::Create(this, m_spChannel, rox::ICollaborationUiConfig::Get()->GetPageUrl());

    auto* layout = new QVBoxLayout(m_tray);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spWebWidget->GetWidget());

    yel::YelICollaborationPanel::Get()->SetWebWidget(m_spWebWidget);
    yel::YelICollaborationPanel::Get()->SetChannel(m_spChannel);
}

void CollaborationPanel::SetCmdExecuteResult(CmdExecuteResult result)
{
    m_result = result;
    switch (result) {
    case CmdExecuteResult::None:
        VESK_WARN("未初始化命令运行结果");
        break;
    case CmdExecuteResult::Success:
    case CmdExecuteResult::Confirmed:
        m_reply = PanelProtocolUtils::GetResponseOkJsonString();
        break;
    case CmdExecuteResult::Failure:
        m_reply = PanelProtocolUtils::GetLastResponseErrorJsonString();
        break;
    case CmdExecuteResult::Cancelled:
        m_reply = PanelProtocolUtils::GetResponseCancelJsonString();
        break;
    case CmdExecuteResult::ReadOnly:
        m_reply = PanelProtocolUtils::GetResponseReadonlyJsonString();
        break;
    }
}

void CollaborationPanel::SetCmdExecuteFailure(int errorNumber, const std::wstring& message)
{
    m_result = CmdExecuteResult::Failure;
    m_reply = PanelProtocolUtils::GetErrorJsonString(errorNumber, message);
}

void CollaborationPanel::ClearCmdExecuteResult()
{
    m_result = CmdExecuteResult::None;
    m_reply.clear();
}

bool CollaborationPanel::IsHandlingRequest() const
{
    return m_listener->IsHandlingRequest();
}

void CollaborationPanel::SendMessageToWeb(const std::string& message)
{
    if (!tund::JournalUtils::IsInReplay())
        m_spChannel->SendMessage(message);
}

void CollaborationPanel::SendMessageToWeb(const std::string& action, const TextMembers& arguments)
{
    SendMessageToWeb(PanelProtocolUtils::GetMessageJsonString(action, arguments));
}

bool CollaborationPanel::SendJobsMessage()
{
    using Jobs = std::vector<std::shared_ptr<rox::IJobEntity>>;
    Jobs jobs;
    if (!rox::IJobManager::Get()->GetAllJobs(jobs) || jobs.empty())
        return false;

    Jobs workUnitJobs;
    Jobs fileJobs;
    for (auto& job : jobs)
        (job->GetJobType() == rox::JobType::Dataset ? workUnitJobs : fileJobs).push_back(std::move(job));

    const auto send = [this](const char* action, const Jobs& list) {
        if (list.empty())
            return;
        CollaborationMessage message;
        message.actionname = action;
        CollaborationMessageHelper::AddArgument(message, keys::ProgressList, list);
        SendMessageToWeb(message.ToJsonString());
    };
    send(keys::WorkUnitProgressList, workUnitJobs);
    send(keys::UploadProgressList, fileJobs);
    return true;
}

void CollaborationPanel::SendRefreshMessage()
{
    SendMessageToWeb(keys::RefreshCollaborationPanel, {});
}

void CollaborationPanel::LogOut()
{
    if (CanLogOut() && tryToLogOut() && rox::IUserAuthorization::Get()->Logout())
        CollaborationLoginDialog::EnableAutoLogin(false);
}

void CollaborationPanel::onCheckNetwork()
{
    SendMessageToWeb(keys::CheckNetwork, {});
}

void CollaborationPanel::onMinimizedChanged(bool minimized)
{
    SendMessageToWeb(keys::PanelResized, {{keys::Minimized, minimized ? keys::Yes : keys::No}});
}

void CollaborationPanel::onReload()
{
    if (const rox::IUserAuthorization* session = rox::IUserAuthorization::Get(); session->IsLoggedIn())
        fim::FimClientUtil::SetGlobalId(ToString(session->GetUserId()));
    m_spWebWidget->Load(makeUrl());

    // The new page gets them as soon as it listens, not at the next tick of the jobs' timer, which may not run.
    SendJobsMessage();
}

void CollaborationPanel::onGeometryChanged()
{
    UpdateTrayGeometry(isVisible());
}

void CollaborationPanel::onContentChanged(const std::string& content)
{
    SendMessageToWeb(keys::PanelResized, {{keys::Minimized, keys::No}, {keys::Content, content}});
}

void CollaborationPanel::onThemeChanged(zelt::ETheme theme)
{
    SendMessageToWeb(keys::ThemeChanged, {{keys::Theme, ToString(zelt::BaseUtil::toThemeName(theme))}});
}

void CollaborationPanel::On(const tund::IElementsChangeEvent& event)
{
    if (m_listener->IsDeletingLinkedDataset() || event.GetChangeKind() != tund::ElementChangeKind::Deleted)
        return;

    for (const tund::IElement* element : event.elements) {
        const std::string datasetId = ToString(VeskRoxUtils::GetDatasetIdByElement(element));

        // Straight through the channel: this one goes out during a replay too.
        if (!datasetId.empty())
            m_spChannel->SendMessage(
                PanelProtocolUtils::GetMessageJsonString(keys::LinkedWorkUnitDeleted, {{keys::DatasetId, datasetId}}));
    }
}

void CollaborationPanel::showEvent(QShowEvent*)
{
    UpdateTrayGeometry(true);
}

void CollaborationPanel::hideEvent(QHideEvent*)
{
    UpdateTrayGeometry(false);
}

void CollaborationPanel::UpdateTrayGeometry(bool visible)
{
    m_tray->setGeometry({mapToGlobal(QPoint(0, 0)), size()});
    m_tray->setVisible(visible);
}

} // namespace vesk
