#pragma once

#include <vesk/QtZeltCollaborationPanel.h>

namespace vesk {

/// The main window's panel area: the host's handle on the widget that an add-in's factory makes.
class ZeltCollaborationPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ZeltCollaborationPanel(QWidget* window);
    ~ZeltCollaborationPanel() override;

    /// The area with its widget, which is made on first use. Null without a main window or a factory.
    static ZeltCollaborationPanel* get();

    /// Null while the widget has not been made.
    static QtZeltCollaborationPanel* getQtWidget();

    /// Shows the area, and loads the page unless it is loaded for the present session.
    void present();

    /// Hides the area. The widget stays, as the page's own request may be what led here.
    void withdraw();

    void reload();
    void setContent(const std::string& content);
    void setMinimized(bool minimized);
    void setTheme(zelt::ETheme theme);

    /// Has to happen before the add-in goes.
    void destroyWidget();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool ensureWidget();
    void load();

    tund::OwnerPtr<QtZeltCollaborationPanel> m_widget;
    std::wstring m_loadedSession;
    bool m_justPresented = false;
};

} // namespace vesk
