#pragma once

#include <tund/OwnerPtr.h>
#include <zelt/BaseUtil.h>

#include <QWidget>

#include <string>

namespace vesk {

/// The base of the widget that an add-in puts into the panel area. The area calls the `on...` operations.
class QtZeltCollaborationPanel : public QWidget
{
    Q_OBJECT

public:
    /// Where a change travels: from the host to the page, or from the page, which needs no echo, to the host.
    enum Direction { Inwards, Outwards };

    QtZeltCollaborationPanel();

    virtual void onCheckNetwork() = 0;
    virtual void onMinimizedChanged(bool minimized) = 0;
    virtual void onReload() = 0;
    virtual void onGeometryChanged() = 0;
    virtual void onContentChanged(const std::string& content) = 0;
    virtual void onThemeChanged(zelt::ETheme theme) = 0;

    /// The width is kept within what the window can give.
    void assignWidth(int width);

    /// A minimised panel is a narrow rail.
    void assignMinimized(bool minimized, Direction direction);
    bool isPanelMinimized() const { return m_minimized; }

    /// Puts the host into its logged-out state; ending the session is left to the caller.
    /// False when there is no window to do so.
    bool tryToLogOut();

private:
    int m_fullWidth;
    bool m_minimized = false;
};

/// An add-in holds one static factory. It is known to the panel area for as long as it lives.
class QtZeltCollaborationPanelFactory
{
public:
    /// Null while no add-in offers a panel.
    static QtZeltCollaborationPanelFactory* Get();

    virtual tund::OwnerPtr<QtZeltCollaborationPanel> Create() = 0;

protected:
    QtZeltCollaborationPanelFactory();
    ~QtZeltCollaborationPanelFactory();
};

} // namespace vesk
