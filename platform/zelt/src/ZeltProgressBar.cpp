/*
 * Shows progress for work that runs without returning to the event loop. start() shows the window
 * and waits until it can be painted; after that setValue() and setMessage() paint their change at
 * once through paint(). finish() hides the window and announces the result text, if there is one.
 */
#include <zelt/ZeltProgressBar.h>

#include <zelt/Announcement.h>
#include <zelt/Labels.h>
#include <zelt/ZeltMainWindow.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

namespace zelt {
namespace {

/// A window can be painted only once the window system has mapped it. Timers and input stay out,
/// as the caller is in the middle of its work.
void waitUntilExposed(const QWindow& window)
{
    // After 200 ms the work goes on even if the window has not appeared.
    const QDeadlineTimer deadline(200);
    while (!window.isExposed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        // Gives up the processor between two looks instead of spinning.
        QThread::msleep(1);
    }
}

} // namespace

ZeltProgressBar::ZeltProgressBar()
    : ZeltProgressBar(Parameters{})
{}

ZeltProgressBar::ZeltProgressBar(const Parameters& parameters)
    : m_window(std::make_unique<QFrame>(nullptr, Qt::Dialog | Qt::FramelessWindowHint))
    , m_message(createLabel(QString::fromStdWString(parameters.message), m_window.get(), LabelRole::Hint))
    , m_bar(new QProgressBar(m_window.get()))
{
    const QString title = parameters.title.empty() ? "请稍候" : QString::fromStdWString(parameters.title);
    m_window->setObjectName("progressWindow");
    m_window->setWindowTitle(title);
    m_window->setWindowModality(Qt::ApplicationModal);
    // Otherwise closing this window could count as closing the last one and end the application.
    m_window->setAttribute(Qt::WA_QuitOnClose, false);
    m_window->setFixedSize(380, 104);
    m_bar->setRange(parameters.minimum, parameters.maximum);
    m_bar->setValue(parameters.minimum);
    m_bar->setTextVisible(false);

    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addWidget(createLabel(title, m_window.get(), LabelRole::Heading));
    layout->addWidget(m_bar);
    layout->addWidget(m_message);
}

ZeltProgressBar::~ZeltProgressBar() = default;

void ZeltProgressBar::start()
{
    // Centres the window on its owner. For an owner of 1000 by 800 at the origin this is (499,
    // 399) - (189, 51) = (310, 348).
    if (const QWidget* owner = ZeltMainWindow::get())
        m_window->move(owner->geometry().center() - m_window->rect().center());
    m_window->show();
    // windowHandle() exists only once the window has been shown.
    waitUntilExposed(*m_window->windowHandle());
    paint();
}

int ZeltProgressBar::value() const
{
    return m_bar->value();
}

void ZeltProgressBar::setValue(int value)
{
    if (value == m_bar->value())
        return;
    // A value outside the range is drawn at its nearest end: with a range of 0 to 100, 150 becomes
    // 100.
    m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum()));
    paint();
}

void ZeltProgressBar::setMessage(const std::wstring& message)
{
    m_message->setText(QString::fromStdWString(message));
    paint();
}

void ZeltProgressBar::finish()
{
    m_window->hide();
    if (m_resultText.empty())
        return;

    AnnouncementEventArgs result({});
    result.announcement.setIcon(m_resultIcon);
    // Taking the text out means that a second finish() announces nothing.
    result.announcement.setText(std::exchange(m_resultText, {}));
    NotificationCenter::get()->send(ENotificationChannel::Announcement, result);
}

void ZeltProgressBar::paint()
{
    // Layout changes and update() normally wait for the event loop, which does not run here. So
    // the layout is brought up to date first and then painted directly.
    m_window->layout()->activate();
    m_window->repaint();
}

} // namespace zelt
