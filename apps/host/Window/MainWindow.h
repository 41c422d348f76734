#pragma once

#include <vesk/VeskZeltMainWindow.h>

#include <QTimer>

class QAction;
class QMenu;
class QStackedWidget;
class QToolBar;

namespace tund {
class IUiDocument;
}

namespace host {

class CommandMenus;
class DocumentPage;
class StartPage;
class StatusBar;

/// The host's one window. It follows the platform's events and holds no state of its own.
class MainWindow : public vesk::VeskZeltMainWindow
{
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    /// Shows the window, once the commands are registered.
    void Start();

    /// Hides the window, which asks and tells nobody anything from here on.
    void Stop();

    /// The action that offers a command, up to date. Null for a command that the window does not offer.
    QAction* FindAction(const std::wstring& commandId);

    /// Brings every part up to date. Events have this done on the next turn of the event loop.
    void Update();

protected:
    bool confirmClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddToolBar();
    void AddRescuedCopies(QMenu* menu);
    void AddThemeSwitch(QMenu* menu);
    void FollowEvents();
    void ShowCurrentPage();
    void AnnounceClosing(const tund::IUiDocument* uiDocument);

    CommandMenus* m_commands;
    QStackedWidget* m_pages;
    StartPage* m_startPage;
    DocumentPage* m_documentPage;
    StatusBar* m_statusBar;
    QToolBar* m_toolBar = nullptr;
    QTimer m_updateTimer;
    QTimer m_cacheTimer;
    bool m_running = false;
};

} // namespace host
