/*
 * Brings the main window in line with the present session, or does nothing without such a window.
 * The login state is applied first; the quota and the panel follow only for a logged-in user.
 */
#include <vesk/VeskZeltMainWindowUtils.h>

#include <rox/IUserAuthorization.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/ZeltCollaborationPanel.h>

namespace vesk::VeskZeltMainWindowUtils {

void RefreshCollaborationPanelArea()
{
    VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    if (!window)
        return;

    const bool loggedIn = rox::IUserAuthorization::Get()->IsLoggedIn();
    window->setLoggedIn(loggedIn);
    if (loggedIn) {
        window->refreshCollaborationProjectQuota();
        window->panelArea()->present();
    }
}

} // namespace vesk::VeskZeltMainWindowUtils
