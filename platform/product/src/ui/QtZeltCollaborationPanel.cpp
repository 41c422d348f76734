/*
 * Holds the width rules of a collaboration panel and the registry of the factories for such
 * panels. A width above the rail limit is remembered as the full width, and leaving the minimized
 * state restores it. Factories enter the registry when constructed and leave it when destroyed, so
 * Get answers the latest one still alive, or null.
 */
#include <vesk/QtZeltCollaborationPanel.h>

#include <vesk/VeskZeltMainWindow.h>

#include <algorithm>

namespace vesk {
namespace {

constexpr int NarrowestWidth = 24;
constexpr int RailWidth = 48;
constexpr int WidestRail = 80;
constexpr int DefaultWidth = 360;
constexpr int WidestWidth = 900;

/// The newest one is in force. The list is built on first use, as factories are static objects too.
std::vector<QtZeltCollaborationPanelFactory*>& Factories()
{
    static std::vector<QtZeltCollaborationPanelFactory*> factories;
    return factories;
}

} // namespace

QtZeltCollaborationPanel::QtZeltCollaborationPanel()
    : m_fullWidth(DefaultWidth)
{
    setFixedWidth(m_fullWidth);
}

void QtZeltCollaborationPanel::assignWidth(int width)
{
    setFixedWidth(std::clamp(width, NarrowestWidth, WidestWidth));
    // A rail-sized width is applied but not remembered: after 500 and then 60 the panel is 60 wide
    // and would be restored to 500.
    if (this->width() > WidestRail)
        m_fullWidth = this->width();
}

void QtZeltCollaborationPanel::assignMinimized(bool minimized, Direction direction)
{
    m_minimized = minimized;
    // The width changes only where it disagrees with the state, so a panel that is already 60 wide
    // stays so when minimized.
    if (minimized != (width() <= WidestRail))
        setFixedWidth(minimized ? RailWidth : m_fullWidth);
    if (direction == Inwards)
        onMinimizedChanged(minimized);
}

bool QtZeltCollaborationPanel::tryToLogOut()
{
    VeskZeltMainWindow* window = VeskZeltMainWindow::get();
    if (window)
        window->setLoggedOut();
    return window != nullptr;
}

QtZeltCollaborationPanelFactory::QtZeltCollaborationPanelFactory()
{
    Factories().push_back(this);
}

QtZeltCollaborationPanelFactory::~QtZeltCollaborationPanelFactory()
{
    Factories().erase(std::find(Factories().begin(), Factories().end(), this));
}

QtZeltCollaborationPanelFactory* QtZeltCollaborationPanelFactory::Get()
{
    return Factories().empty() ? nullptr : Factories().back();
}

} // namespace vesk
