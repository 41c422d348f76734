#pragma once

#include <vesk/LatestOpenedManager.h>
#include <zelt/ZeltMainWindow.h>

namespace vesk {

class ZeltCollaborationPanel;

/// The product's main window: it shows who is logged in and holds the collaboration panel.
class VeskZeltMainWindow : public zelt::ZeltMainWindow
{
    Q_OBJECT

public:
    VeskZeltMainWindow();

    /// Null when there is no main window, or it is not the product's.
    static VeskZeltMainWindow* get();

    ZeltCollaborationPanel* panelArea() const { return m_panelArea; }

    /// Runs the login command, and returns when it has ended.
    void Login();

    /// Both change what the window shows, not the session.
    void setLoggedIn(bool loggedIn);
    void setLoggedOut() { setLoggedIn(false); }

    void refreshCollaborationProjectQuota();
    void refreshLatestOpenedList();
    void RemoveLatestOpenedRecord(const LatestOpenedInfo& record);

signals:
    void latestOpenedListChanged();

private:
    ZeltCollaborationPanel* m_panelArea;
};

/// Null while there is no main window.
QWidget* GetMainWindow();

} // namespace vesk
