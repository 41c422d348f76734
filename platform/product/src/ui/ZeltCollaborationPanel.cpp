/*
 * Hosts the collaboration page's widget in the main window's side area. The widget is created on
 * demand by the factory in force, and present shows the area and loads the page if the access
 * token differs from the one it was last loaded for. withdraw hides the area but keeps the widget,
 * while destroyWidget deletes it. Content, theme, minimized state and geometry changes reach the
 * widget only while there is one.
 */
#include <vesk/ZeltCollaborationPanel.h>

#include <rox/IUserAuthorization.h>
#include <tund/IDocumentManager.h>
#include <vesk/VeskZeltMainWindow.h>
#include <yel/YelICollaborationPanel.h>
#include <zelt/Balloon.h>

#include <QBoxLayout>
#include <QEvent>
#include <QTimer>

namespace vesk {

ZeltCollaborationPanel::ZeltCollaborationPanel(QWidget* window)
    : QWidget(window)
{
    // The margin shows as a line beside the page.
    (new QHBoxLayout(this))->setContentsMargins(0, 0, 1, 0);
    hide();
    installEventFilter(this);
    window->installEventFilter(this);
}

ZeltCollaborationPanel::~ZeltCollaborationPanel()
{
    destroyWidget();
}

ZeltCollaborationPanel* ZeltCollaborationPanel::get()
{
    const VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    // Unlike getQtWidget, this creates the widget where it can, and answers null if there is still
    // none.
    return window && window->panelArea()->ensureWidget() ? window->panelArea() : nullptr;
}

QtZeltCollaborationPanel* ZeltCollaborationPanel::getQtWidget()
{
    const VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    return window ? window->panelArea()->m_widget.get() : nullptr;
}

void ZeltCollaborationPanel::present()
{
    if (!ensureWidget())
        return;
    show();
    // Presenting again in the same session leaves the page as it stands.
    if (m_loadedSession == rox::IUserAuthorization::Get()->GetAccessToken())
        return;

    load();
    m_justPresented = true;
    // The flag falls when the event loop next runs its timers, so only a reload asked for before
    // that is skipped, and only the first one.
    QTimer::singleShot(0, this, [this] { m_justPresented = false; });
}

void ZeltCollaborationPanel::withdraw()
{
    hide();
    m_loadedSession.clear();
    if (zelt::Balloon* balloon = zelt::Balloon::get())
        balloon->hide();
}

void ZeltCollaborationPanel::reload()
{
    // Loading again would only abort the load that presenting has just begun.
    if (m_widget && !std::exchange(m_justPresented, false))
        load();
}

void ZeltCollaborationPanel::setContent(const std::string& content)
{
    if (m_widget)
        m_widget->onContentChanged(content);
}

void ZeltCollaborationPanel::setMinimized(bool minimized)
{
    // Inwards makes the widget call its onMinimizedChanged; load passes Outwards, which changes
    // just the state and the width.
    if (m_widget)
        m_widget->assignMinimized(minimized, QtZeltCollaborationPanel::Inwards);
}

void ZeltCollaborationPanel::setTheme(zelt::ETheme theme)
{
    if (m_widget)
        m_widget->onThemeChanged(theme);
}

void ZeltCollaborationPanel::destroyWidget()
{
    // ensureWidget gave this pointer to the document event, so it is taken back before the widget
    // is deleted.
    if (auto* handler = qobject_cast<tund::IElementsChangeEventHandler*>(m_widget.get()))
        tund::IDocumentManager::Get()->GetElementsChangeEvent()->RemoveHandler(handler);
    m_widget.reset();
    // With no session remembered, the next present loads the page into the new widget.
    m_loadedSession.clear();
    yel::YelICollaborationPanel::Get()->Clear();
}

bool ZeltCollaborationPanel::eventFilter(QObject*, QEvent* event)
{
    // The window is watched along with the area and the widget, since moving it shifts the page on
    // the screen without moving either of them inside it.
    if (m_widget && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        m_widget->onGeometryChanged();
    return false;
}

bool ZeltCollaborationPanel::ensureWidget()
{
    if (QtZeltCollaborationPanelFactory* factory = QtZeltCollaborationPanelFactory::Get(); factory && !m_widget) {
        m_widget = factory->Create();
        layout()->addWidget(m_widget.get());
        m_widget->show();
        m_widget->installEventFilter(this);
        // The constructor has already done this for the window. Qt does not call a filter twice
        // for that; it only moves it to the front.
        parentWidget()->installEventFilter(this);
        if (auto* handler = qobject_cast<tund::IElementsChangeEventHandler*>(m_widget.get()))
            tund::IDocumentManager::Get()->GetElementsChangeEvent()->AddHandler(handler);
    }
    return m_widget != nullptr;
}

void ZeltCollaborationPanel::load()
{
    // The token is noted as the load starts, so presenting again in the same session does not
    // start another.
    m_loadedSession = rox::IUserAuthorization::Get()->GetAccessToken();
    m_widget->onReload();

    // A fresh page is at its full width and light.
    m_widget->assignMinimized(false, QtZeltCollaborationPanel::Outwards);
    if (zelt::BaseUtil::currentTheme() != zelt::ETheme::Light)
        m_widget->onThemeChanged(zelt::BaseUtil::currentTheme());
}

} // namespace vesk
