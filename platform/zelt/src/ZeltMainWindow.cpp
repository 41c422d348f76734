/*
 * Makes the main window reachable from anywhere while it lives, and lets listeners on the
 * application channel stop it from closing.
 */
#include <zelt/ZeltMainWindow.h>

#include <zelt/NotificationCenter.h>

#include <QCloseEvent>

namespace zelt {
namespace {

ZeltMainWindow* g_window = nullptr;

} // namespace

ZeltMainWindow::ZeltMainWindow()
    : m_workBench(this)
{
    // Set after m_workBench is built, so get() still gives null during the work bench's
    // constructor.
    g_window = this;
}

ZeltMainWindow::~ZeltMainWindow()
{
    g_window = nullptr;
}

ZeltMainWindow* ZeltMainWindow::get()
{
    return g_window;
}

bool ZeltMainWindow::confirmClose()
{
    PreCloseApplicationEventArgs args;
    NotificationCenter::get()->send(ENotificationChannel::Application, args);
    return args.goAhead;
}

void ZeltMainWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(confirmClose());
}

} // namespace zelt
