#pragma once

#include <memory>
#include <vector>

namespace zelt {

enum class ENotificationChannel { Announcement = 0, Application = 1 };

/// Handlers tell the kinds of notification apart with dynamic_cast.
struct INotificationCenterEventArgs
{
    virtual ~INotificationCenterEventArgs() = default;
};

/// The application is about to close. A handler refuses by clearing the flag.
struct PreCloseApplicationEventArgs : INotificationCenterEventArgs
{
    bool goAhead = true;
};

/// The windows of a work unit change their state.
struct ProjectDisplayEventArgs : INotificationCenterEventArgs
{
    enum class Kind { Closing = 4 };

    explicit ProjectDisplayEventArgs(Kind kind)
        : kind(kind)
    {}

    Kind kind;
};

/// A handler is held weakly: destroying it ends its subscriptions.
class INotificationCenterEventHandler
{
public:
    INotificationCenterEventHandler();
    INotificationCenterEventHandler(const INotificationCenterEventHandler&) = delete;
    INotificationCenterEventHandler& operator=(const INotificationCenterEventHandler&) = delete;
    virtual ~INotificationCenterEventHandler() = default;

    virtual void OnNotificationEvent(INotificationCenterEventArgs* args) = 0;

private:
    friend class NotificationCenter;

    std::shared_ptr<void> m_lifetime;
};

class NotificationCenter
{
public:
    static NotificationCenter* get();

    void subscribe(ENotificationChannel channel, INotificationCenterEventHandler* handler);
    void unsubscribe(ENotificationChannel channel, INotificationCenterEventHandler* handler);

    /// Calls the channel's handlers in the order in which they subscribed.
    void send(ENotificationChannel channel, INotificationCenterEventArgs& args);

private:
    struct Subscription
    {
        ENotificationChannel channel;
        INotificationCenterEventHandler* handler;
        std::weak_ptr<void> alive;
    };

    NotificationCenter();

    std::vector<std::shared_ptr<Subscription>> m_subscriptions;
};

} // namespace zelt
