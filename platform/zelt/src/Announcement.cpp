/*
 * Turns an announcement into a notification and, when that arrives, into a log line, a toast and a
 * Qt signal. Post only sends on the Announcement channel; the delivery happens in
 * OnNotificationEvent, which the notification center calls back on the same singleton.
 */
#include <zelt/Announcement.h>

#include "Toast.h"

#include <os/Paths.h>
#include <zelt/ZeltMainWindow.h>

#include <QDateTime>
#include <QFile>

namespace zelt {
namespace {

void writeToLog(const QString& text, AnnouncementLevel level)
{
    QFile log(os::HomeSubdirectory("logs") + "/announcements.log");
    // A log that cannot be opened is skipped, and the announcement still goes on to the toast and
    // the signal.
    if (!log.open(QIODevice::Append))
        return;
    const QString time = QDateTime::currentDateTime().toString(Qt::ISODate);
    // simplified() folds line breaks into spaces, so that one announcement stays one line. The
    // arg() with three values fills its places in a single pass, so a %1 inside the text is left
    // as it is.
    log.write(QString("%1 [%2] %3\n").arg(time, QString::number(static_cast<int>(level)), text.simplified()).toUtf8());
}

} // namespace

std::wstring iconOf(AnnouncementLevel level)
{
    switch (level) {
    case AnnouncementLevel::Success:
        return L":/images/Announcement/Success";
    case AnnouncementLevel::Warning:
        return L":/images/Announcement/LowWarning";
    case AnnouncementLevel::Confirm:
        return L":/images/Announcement/Warning";
    case AnnouncementLevel::HighWarning:
        return L":/images/Announcement/Confirm";
    case AnnouncementLevel::Error:
        return L":/image/Failed";
    case AnnouncementLevel::Info:
    case AnnouncementLevel::Hint:
        break;
    }
    return L":/images/Announcement/Info";
}

AnnouncementInterface* AnnouncementInterface::Get()
{
    static AnnouncementInterface instance;
    return &instance;
}

void AnnouncementInterface::Post(const std::wstring& text, AnnouncementLevel level)
{
    AnnouncementEventArgs args({});
    args.announcement.setText(text);
    args.announcement.setLevel(level);
    NotificationCenter::get()->send(ENotificationChannel::Announcement, args);
}

void AnnouncementInterface::OnNotificationEvent(INotificationCenterEventArgs* args)
{
    const auto* event = dynamic_cast<AnnouncementEventArgs*>(args);
    if (!event)
        return;

    const QString text = QString::fromStdWString(event->announcement.text());
    writeToLog(text, event->announcement.level());
    // Without a visible main window there is no toast, but the log and the signal still get the
    // text.
    if (QWidget* window = ZeltMainWindow::get(); window && window->isVisible())
        Toast::popup(window, event->announcement.icon(), text);
    emit announced(text, event->announcement.level());
}

void PostAnnouncement(const std::wstring& text, AnnouncementLevel level)
{
    AnnouncementInterface::Get()->Post(text, level);
}

} // namespace zelt
