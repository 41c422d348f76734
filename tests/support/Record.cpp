/*
 * Subscribes to the announcement and host event signals and takes over the opening of http and
 * https addresses, so that each message or address lands in a list that stays until Clear.
 */
#include "Record.h"

#include <tund/HostEvents.h>
#include <zelt/Announcement.h>

#include <QDesktopServices>

namespace support {
namespace {

constexpr const char* WebSchemes[] = {"http", "https"};

} // namespace

Record::Record()
{
    connect(zelt::AnnouncementInterface::Get(), &zelt::AnnouncementInterface::announced, this,
            [this](const QString& text) { notices.append(text); });
    connect(tund::HostEvents::Get(), &tund::HostEvents::notificationPosted, this,
            [this](tund::NotificationTypes, const QString& text) { notifications.append(text); });
    connect(tund::HostEvents::Get(), &tund::HostEvents::debugWarningReported, this,
            [this](const QString& text) { warnings.append(text); });
    for (const char* scheme : WebSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

Record::~Record()
{
    // The handlers are registered for the whole process, so they are taken back by hand; Qt ends
    // the connections itself when the receiver goes.
    for (const char* scheme : WebSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void Record::Clear()
{
    notices.clear();
    notifications.clear();
    warnings.clear();
    openedUrls.clear();
}

} // namespace support
