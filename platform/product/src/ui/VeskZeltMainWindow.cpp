/*
 * Ties the host's main window to the login session. It puts the collaboration panel into the
 * desktop's side area and shows the login state on the welcome panel, whose button merely sends
 * the login command. setLoggedIn applies a given state to the welcome panel, the recent list and
 * the status. The recent list itself lives in LatestOpenedManager, and latestOpenedListChanged
 * announces that it should be read again.
 */
#include <vesk/VeskZeltMainWindow.h>

#include <rox/ErrorCode.h>
#include <rox/IUserAuthorization.h>
#include <tund/ICommandManager.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <zelt/Utility.h>

#include <QLocale>

namespace vesk {

VeskZeltMainWindow::VeskZeltMainWindow()
    : m_panelArea(new ZeltCollaborationPanel(this))
{
    workBench()->desktop()->addSideArea(m_panelArea);
    connect(workBench()->welcomePanel(), &zelt::WelcomePanel::loginButtonClicked, this, &VeskZeltMainWindow::Login);
    connect(workBench(), &zelt::WorkBench::themeChanged, m_panelArea, &ZeltCollaborationPanel::setTheme);
    setLoggedOut();
}

VeskZeltMainWindow* VeskZeltMainWindow::get()
{
    // The cast gives null when the host has no main window or one of another class, so callers
    // have to check.
    return qobject_cast<VeskZeltMainWindow*>(ZeltMainWindow::get());
}

void VeskZeltMainWindow::Login()
{
    tund::ICommandManager::Get()->SendCommand(L"ROXLoginCmd");
}

void VeskZeltMainWindow::setLoggedIn(bool loggedIn)
{
    const rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    zelt::WelcomePanel* welcome = workBench()->welcomePanel();
    welcome->setLoginTitle(loggedIn ? session->GetUserName() : L"未登录");
    welcome->setButtonLogin(L"登录", loggedIn ? L":/images/HeadAppear/64x64.png" : L":/images/HeadAbsent", {});
    welcome->setLoginOffered(!loggedIn);
    welcome->refreshLoginWidget();
    if (!loggedIn) {
        welcome->setAccountNote("登录后可打开协同项目，与同事一起设计");
        // Withdrawing also forgets which session the page was loaded for, so the next login loads
        // it again.
        m_panelArea->withdraw();
    }

    // An empty id clears the list in memory and leaves the stored one alone. The user is switched
    // before the signal goes out, so that listeners find the new user's list.
    LatestOpenedManager::Get()->SetCurrentUserId(loggedIn ? session->GetUserId() : std::wstring());
    refreshLatestOpenedList();
    zelt::Utility::refreshStatus();
}

void VeskZeltMainWindow::refreshCollaborationProjectQuota()
{
    rox::ErrorCode error;
    QString note = "暂时无法获取项目配额";
    if (const auto quota = rox::IUserAuthorization::Get()->GetQuota(error)) {
        // The C locale gives the same text on every system, with one decimal: 1610612736 bytes
        // read "1.5 GiB".
        const QString space = QLocale::c().formattedDataSize(static_cast<qint64>(quota->remainingBytes), 1);
        note = QString("协同项目 %1 / %2　剩余空间 %3").arg(quota->projectCount).arg(quota->projectLimit).arg(space);
    }
    workBench()->welcomePanel()->setAccountNote(note);
}

void VeskZeltMainWindow::refreshLatestOpenedList()
{
    emit latestOpenedListChanged();
}

void VeskZeltMainWindow::RemoveLatestOpenedRecord(const LatestOpenedInfo& record)
{
    LatestOpenedManager::Get()->RemoveLatestOpenedListByInvalidWorkUnitId(record.workUnitId);
    refreshLatestOpenedList();
}

QWidget* GetMainWindow()
{
    // Unlike VeskZeltMainWindow::get, this answers the host's window whatever its class.
    return zelt::ZeltMainWindow::get();
}

} // namespace vesk
