#include "Dialog/VeskCollaborationLoginDialog.h"
#include "UpdateService/QornClient2.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <fim/FimClientUtil.h>
#include <rox/IApplication.h>
#include <rox/IUserAuthorization.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/ICommonConfig.h>
#include <vesk/INetworkCheck.h>
#include <vesk/VeskVersionUtils.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/VeskZeltMainWindowUtils.h>
#include <zelt/MessageBoard.h>

#include <QPointer>

namespace vesk {
namespace {

void ShowNotice(const std::wstring& text)
{
    zelt::MessageBoard(Tr(L"云协同"), text, {Tr(L"确定")}).popup();
}

void SetAreaMasked(bool masked)
{
    if (const zelt::WorkBench* workBench = zelt::WorkBench::get())
        workBench->desktop()->arrangementArea()->setMasked(masked);
}

/// The upgrade goes on by itself. Only a failure is told: the area is masked for an upgrade that will not come,
/// so it is unmasked, and the notice is shown with why the update could not be kept. The component calls on a
/// thread of its own; the person is told on the main window's.
class XNotify final : public QORN::QornNotify
{
public:
    explicit XNotify(std::wstring notice)
        : m_notice(std::move(notice))
        , m_window(GetMainWindow())
    {}

private:
    void Notify(int, const char*, const char*, int, int) override {}

    void NotifyEx(int event, const char*, const char* detail, int, int, int) override
    {
        const QPointer<QWidget> window = m_window;
        if (event != IQornNotify::Failed || !window)
            return;
        const std::wstring text =
            m_notice + L"\n" + Tr(L"更新未能保存到本机：") + tund::StringUtil::ToWString(detail ? detail : "");
        QMetaObject::invokeMethod(
            window,
            [text] {
                SetAreaMasked(false);
                ShowNotice(text);
            },
            Qt::QueuedConnection);
    }

    void Release() override { delete this; }

    std::wstring m_notice;
    QPointer<QWidget> m_window; ///< Made on the main thread, which it leads back to.
};

CollaborationLoginDialog* GetLoginDialog()
{
    QWidget* window = GetMainWindow();
    VESK_CHECK(window, "pMainWindow不应该为空！", return nullptr);

    auto* dialog = window->findChild<CollaborationLoginDialog*>();
    return dialog ? dialog : new CollaborationLoginDialog(window);
}

void LoginForUser()
{
    if (!CollaborationLoginDialog::TryAutoLogin()) {
        CollaborationLoginDialog* dialog = GetLoginDialog();
        VESK_CHECK(dialog, "pLoginDlg不应该为空！", return );
        dialog->exec();
    }

    if (const rox::IUserAuthorization* session = rox::IUserAuthorization::Get(); session->IsLoggedIn()) {
        fim::FimClientUtil::SetGlobalId(tund::StringUtil::ToString(session->GetUserId()));
        fim::FimClientUtil::InsertAnotherActionAndLog(L"立即登录", L"登录");
    }
}

bool IsNewerProduct(const QORN::UpdateInfo& update)
{
    const std::wstring version = tund::StringUtil::ToWString(update.version);
    return VeskVersionUtils::ValidateAuthorizationType(version) &&
           VeskVersionUtils::CompareToProductVersion(version) > 0;
}

} // namespace

/// Logs the user in. When the service withholds the login because the product is too old, it starts an
/// upgrade instead.
class CollaborationLoginCommand : public VeskCollaborationCommandBase
{
public:
    CollaborationLoginCommand()
        : VeskCollaborationCommandBase(L"ROXLoginCmd")
    {}

private:
    bool ShouldClearSelectionBeforeExecution() const override { return true; }
    bool IsEnabledImpl() const override { return !CollaborationLoginManager::Get()->GetIsLogged(); }
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override;

    void ExplainWithheldLogin();
    bool doActiveUpgrade(const std::wstring& notice);
    bool startUpdate();
    bool triggerUpdate(const std::wstring& notice);
    void finishUpdate();

    tund::OwnerPtr<QORN::QornClient2> m_updateClient; ///< Kept, as an upgrade runs for as long as it lives.
};

VESK_REGISTER_COMMAND(CollaborationLoginCommand);

tund::OwnerPtr<tund::IAction> CollaborationLoginCommand::ExecuteCommandImpl(const tund::CommandParameters&)
{
    rox::ErrorCode error;
    if (!INetworkCheck::Get()->IsConnected()) {
        ShowNotice(Tr(L"网络不可用，请检查你的网络设置"));
    } else if (rox::IApplication::Get()->IsLoginWithheld(error)) {
        ExplainWithheldLogin();
    } else {
        LoginForUser();
        VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    }
    return {};
}

void CollaborationLoginCommand::ExplainWithheldLogin()
{
    std::wstring notice;
    rox::ErrorCode error;
    const bool updateWouldHelp = !rox::IApplication::Get()->GetWithholdNotice(notice, error);
    if (updateWouldHelp) {
        SetAreaMasked(true);
        if (doActiveUpgrade(notice))
            return; // This version is of no more use, so the area stays masked.
        SetAreaMasked(false);
    }
    ShowNotice(notice);
}

bool CollaborationLoginCommand::doActiveUpgrade(const std::wstring& notice)
{
    if (!m_updateClient)
        m_updateClient = tund::MakeOwner<QORN::QornClient2>();

    const bool started = startUpdate() && triggerUpdate(notice);
    finishUpdate();
    return started;
}

bool CollaborationLoginCommand::startUpdate()
{
    constexpr int Bits = 64;
    const std::string product = tund::StringUtil::ToString(ICommonConfig::GetProductIdentity());
    int result = m_updateClient->Start(product, Bits);
    if (result == IQornClient2::AlreadyStarted) {
        finishUpdate();
        result = m_updateClient->Start(product, Bits);
    }
    return result == QORN::Ok;
}

/// Starts the upgrade of the last listed record that is newer than the product, not of the highest. Its
/// failure is told with the notice.
bool CollaborationLoginCommand::triggerUpdate(const std::wstring& notice)
{
    int hasUpdate = 0;
    std::string message;
    std::vector<QORN::UpdateInfo> updates;
    if (m_updateClient->CheckUpdate(&hasUpdate, message, updates) != QORN::Ok || !hasUpdate)
        return false;

    const auto update = std::find_if(updates.rbegin(), updates.rend(), IsNewerProduct);
    return update != updates.rend() &&
           m_updateClient->StartUpgrade(update->appName, update->bits, new XNotify(notice)) == QORN::Ok;
}

void CollaborationLoginCommand::finishUpdate()
{
    const int result = m_updateClient->Stop();
    if (result != QORN::Ok && result != QORN::NoSession)
        VESK_WARN("qorn Stop failed, error code " + std::to_string(result));
}

} // namespace vesk
