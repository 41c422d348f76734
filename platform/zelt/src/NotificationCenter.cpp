/*
 * Delivers event arguments synchronously to the handlers of a channel, in the order of their
 * subscription. A subscription watches its handler's lifetime token without owning it, so a
 * destroyed handler is passed over even if it never unsubscribed.
 */
#include <zelt/NotificationCenter.h>

#include <zelt/Announcement.h>

#include <algorithm>

namespace zelt {

// Not inline: the centre may hold the token's control block after the handler's library has been unloaded.
INotificationCenterEventHandler::INotificationCenterEventHandler()
    : m_lifetime(std::make_shared<char>())
{}

NotificationCenter::NotificationCenter()
{
    // Subscribed on first use of the center, so that announcements have a receiver without any
    // set-up call.
    subscribe(ENotificationChannel::Announcement, AnnouncementInterface::Get());
}

NotificationCenter* NotificationCenter::get()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::subscribe(ENotificationChannel channel, INotificationCenterEventHandler* handler)
{
    // Subscribing a handler again moves it to the end of the order instead of having it called
    // twice.
    unsubscribe(channel, handler);
    m_subscriptions.push_back(std::make_shared<Subscription>(Subscription{channel, handler, handler->m_lifetime}));
}

void NotificationCenter::unsubscribe(ENotificationChannel channel, INotificationCenterEventHandler* handler)
{
    for (const auto& subscription : m_subscriptions) {
        // The subscription object is shared with the copy that a running send walks, so the reset
        // stops delivery there too.
        if (subscription->channel == channel && subscription->handler == handler)
            subscription->alive.reset();
    }
    // This also sweeps out the subscriptions of handlers that were destroyed in the meantime.
    const auto hasEnded = [](const auto& subscription) { return subscription->alive.expired(); };
    m_subscriptions.erase(std::remove_if(m_subscriptions.begin(), m_subscriptions.end(), hasEnded),
                          m_subscriptions.end());
}

void NotificationCenter::send(ENotificationChannel channel, INotificationCenterEventArgs& args)
{
    // A copy, because a handler may subscribe, unsubscribe or destroy handlers.
    for (const auto& subscription : std::vector(m_subscriptions)) {
        if (subscription->channel == channel && !subscription->alive.expired())
            subscription->handler->OnNotificationEvent(&args);
    }
}

} // namespace zelt
