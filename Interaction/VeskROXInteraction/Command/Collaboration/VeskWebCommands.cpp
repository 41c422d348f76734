// The commands that open the collaboration platform in the system's browser.

#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <os/Opener.h>
#include <os/Settings.h>
#include <rox/IBaseConfigManager.h>
#include <rox/ICollaborationUiConfig.h>
#include <rox/IUserAuthorization.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/VeskZeltMainWindow.h>
#include <zelt/Announcement.h>

namespace vesk {
namespace {

/// The web page reads the token and the id as they stand. Never log the address.
void OpenSignedIn(const QString& page)
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    os::OpenUrl(page + QString::fromStdWString(L"?accessToken=" + session->GetAccessToken() + L"&userId=" +
                                               session->GetUserId()));
}

/// The panel page's address up to and including its first "/web/", or all of it.
QString GetPlatformHome()
{
    const QString root = "/web/";
    const QString page = QString::fromStdString(rox::ICollaborationUiConfig::Get()->GetPageUrl());
    const int position = page.indexOf(root);
    return position < 0 ? page : page.left(position) + root;
}

} // namespace

/// Opens the platform's web page, where projects and work units are created.
class NewCollaborationDocumentCommand : public VeskCollaborationCommandBase
{
public:
    NewCollaborationDocumentCommand()
        : VeskCollaborationCommandBase(L"NewCollaborationDocumentCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        if (!CollaborationLoginManager::Get()->GetIsLogged()) {
            VeskZeltMainWindow* window = VeskZeltMainWindow::get();
            VESK_CHECK(window, "主窗口未找到", return {});
            window->Login();
        }
        if (CollaborationLoginManager::Get()->GetIsLogged())
            OpenSignedIn(GetPlatformHome());
        return {};
    }
};

VESK_REGISTER_COMMAND(NewCollaborationDocumentCommand);

/// Opens the web workbench of the client's environment.
class CollaborationNewKOVCommand : public VeskCommandBase
{
public:
    CollaborationNewKOVCommand()
        : VeskCommandBase(L"veskCollaborationNewKOVCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        VESK_CHECK(rox::IUserAuthorization::Get()->IsLoggedIn(), "当前为未登录状态", return {});

        const bool isTest = rox::IBaseConfigManager::Get()->GetEnvironment() == "qa";
        const QString workbench =
            os::GetSetting(isTest ? "workbench/testAddress" : "workbench/productionAddress").toString();

        // The token goes to no address but one that the installation has named.
        if (workbench.isEmpty())
            zelt::PostAnnouncement(Tr(L"尚未设置网页工作台的地址"), zelt::AnnouncementLevel::Warning);
        else
            OpenSignedIn(workbench + '/');
        return {};
    }
};

VESK_REGISTER_COMMAND(CollaborationNewKOVCommand);

} // namespace vesk
