#include "Command/WorkUnit/VeskLatestOpenedHandler.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "ROXSettings/VeskSendPanelCommand.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"

#include <fim/FimClientUtil.h>
#include <rox/IBaseConfigManager.h>
#include <rox/ICollaborationProjectManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/VeskZeltMainWindowUtils.h>
#include <zelt/Utility.h>

#include <sstream>

namespace vesk {
namespace {

using tund::StringUtil::ToString;

constexpr int NoVersion = -1;

/// Who arrives from outside, and for which work unit.
struct Arrival
{
    std::optional<std::wstring> token; ///< Without one, account and password are used.
    std::wstring account;
    std::wstring password;
    std::wstring datasetId;
    int version = NoVersion;
};

/// Text after the leading digits is ignored.
int ReadVersion(const std::wstring& text)
{
    std::wistringstream stream(text);
    int version = NoVersion;
    return stream >> version ? version : NoVersion;
}

/// The items that both the parameters and a jump link may carry.
void ReadItem(const std::wstring& key, const std::wstring& value, Arrival& arrival)
{
    if (key == L"accessToken")
        arrival.token = value;
    else if (key == L"datasetId")
        arrival.datasetId = value;
    else if (key == L"dsVersion")
        arrival.version = ReadVersion(value);
}

bool CheckEnvironment(const std::wstring& ofLink)
{
    const std::wstring own = tund::StringUtil::ToWString(rox::IBaseConfigManager::Get()->GetEnvironment());
    VESK_CHECK(ofLink == own,
               L"命令行参数环境与软件环境不匹配，若要使用从web端跳转工具端打开工作单元的功能，请将软件sdk目录下rox_"
               L"config.xml文件的env从" +
                   own + L"更改为" + ofLink + L"!",
               return false);
    return true;
}

/// False for a link that was made for another environment.
bool ReadJumpLink(const std::wstring& link, Arrival& arrival)
{
    const size_t query = link.find(L'?');
    if (query == std::wstring::npos)
        return true;

    for (const std::wstring& item : tund::StringUtil::SplitString(link.substr(query + 1), L"&")) {
        const size_t equals = item.find(L'=');
        if (equals == std::wstring::npos)
            continue;
        const std::wstring key = item.substr(0, equals);
        const std::wstring value = item.substr(equals + 1);
        if (key == L"env" && !CheckEnvironment(value))
            return false;
        ReadItem(key, value, arrival);
    }
    return true;
}

std::optional<Arrival> ReadArrival(const tund::CommandParameters& parameters)
{
    const auto text = [&](const wchar_t* key) { return parameters.count(key) ? parameters.at(key).AsWString() : L""; };

    Arrival arrival;
    for (const auto& [key, value] : parameters)
        ReadItem(key, value.AsWString(), arrival);
    if (parameters.count(L"name"))
        arrival.token.reset();
    arrival.account = text(L"name");
    arrival.password = text(L"password");
    return ReadJumpLink(text(L"arguments"), arrival) ? std::optional(arrival) : std::nullopt;
}

bool LogIn(const Arrival& arrival)
{
    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    rox::ErrorCode error;
    return arrival.token ? session->LoginWithToken(*arrival.token, error)
                         : session->Login(arrival.account, arrival.password, error);
}

void OnLoginSuccess()
{
    zelt::WorkBench* workBench = zelt::WorkBench::get();
    VESK_CHECK(workBench, "pWorkingBench为空", return );

    zelt::WelcomePanel* welcomePanel = workBench->welcomePanel();
    const zelt::WelcomeLoginButtonInfo button = welcomePanel->buttonLogin();
    welcomePanel->setLoginTitle(rox::IUserAuthorization::Get()->GetUserName());
    welcomePanel->setButtonLogin(button.text, L":/images/HeadAppear/64x64.png", button.value);
    welcomePanel->refreshLoginWidget();
    CollaborationJobsTimer::Get()->TryStart();
}

bool ShowLoggedInHost()
{
    fim::FimClientUtil::SetGlobalId(ToString(rox::IUserAuthorization::Get()->GetUserId()));
    fim::FimClientUtil::InsertAnotherActionAndLog(L"立即登录", L"登录");
    VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    LatestOpenedManager::Get()->SetCurrentUserId(CollaborationLoginManager::Get()->GetUserId());

    VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    VESK_CHECK(window, "主窗口未找到", return false);
    window->setLoggedIn(true);
    window->refreshLatestOpenedList();
    window->refreshCollaborationProjectQuota();
    return true;
}

const char* StatusText(CmdExecuteResult result)
{
    static const std::map<CmdExecuteResult, const char*> texts = {
        {CmdExecuteResult::Success, keys::Success},
        {CmdExecuteResult::Failure, keys::Error},
        {CmdExecuteResult::Cancelled, keys::Cancel},
        {CmdExecuteResult::ReadOnly, keys::Readonly},
    };
    return texts.count(result) ? texts.at(result) : nullptr;
}

void Open(const Arrival& arrival)
{
    const auto project = rox::ICollaborationProjectManager::Get()->GetProjectOfDataset(ToString(arrival.datasetId));
    VESK_CHECK(project, "pCollaborationProject is null!", return );

    tund::CommandParameters parameters = {{L"datasetId", arrival.datasetId}, {L"projectId", project->GetProjectId()}};
    if (arrival.version != NoVersion)
        parameters[L"datasetVersion"] = arrival.version;

    SendOpeningLatelyWorkUnit(project->GetProjectId(), arrival.datasetId);
    if (CollaborationPanel* panel = FindPanel())
        panel->ClearCmdExecuteResult();
    SendPanelCommand(L"openDatasetCmd", parameters);
    if (const CollaborationPanel* panel = FindPanel())
        SendOpenedLatelyWorkUnit(project->GetProjectId(), arrival.datasetId, StatusText(panel->GetCmdExecuteResult()));
}

/// Has the window show a command as executing for a scope.
class ExecutingCommand
{
public:
    explicit ExecutingCommand(std::wstring commandId)
        : m_commandId(std::move(commandId))
    {
        zelt::Utility::setExecutingCommand(m_commandId, true);
    }

    ExecutingCommand(const ExecutingCommand&) = delete;
    ExecutingCommand& operator=(const ExecutingCommand&) = delete;
    ~ExecutingCommand() { zelt::Utility::setExecutingCommand(m_commandId, false); }

private:
    std::wstring m_commandId;
};

} // namespace

/// Logs in and opens a work unit for a user who arrives from outside, as by a link on a web page.
class LoadDatasetCommandWithLogin : public VeskCollaborationCommandBase
{
public:
    LoadDatasetCommandWithLogin()
        : VeskCollaborationCommandBase(L"openDatasetWithLogin")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool IsEnabledImpl() const override { return false; }
    bool IsVisibleImpl() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters& parameters) override
    {
        const std::optional<Arrival> arrival = ReadArrival(parameters);
        if (!arrival || !LogIn(*arrival))
            return {};
        OnLoginSuccess();
        if (!ShowLoggedInHost())
            return {};

        const std::wstring showPanel = L"OpenCollaborationDocumentCommand";
        const ExecutingCommand executing(showPanel);
        RunChildCommand(showPanel);
        Open(*arrival);
        return {};
    }
};

VESK_REGISTER_COMMAND(LoadDatasetCommandWithLogin);

} // namespace vesk
