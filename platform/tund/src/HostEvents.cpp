/*
 * Provides the one process-wide event object and posts notifications, which are written to the log
 * before listeners get the signal.
 */
#include <tund/HostEvents.h>

#include <tund/LogManager.h>

namespace tund {

HostEvents* HostEvents::Get()
{
    static HostEvents events;
    return &events;
}

void NotificationUtils::PostNotification(NotificationTypes type, const std::wstring& text)
{
    LogManager::Get()->DumpLine(L"NOTIFICATION " + text);
    emit HostEvents::Get()->notificationPosted(type, QString::fromStdWString(text));
}

} // namespace tund
