#pragma once

#include <rox/ICollaborationChannel.h>

#include <QObject>

#include <deque>
#include <functional>

namespace rox {

/// The page's end of a channel. The web page speaks through it, and so can a program in its place.
class PageConnection : public QObject, public std::enable_shared_from_this<PageConnection>
{
    Q_OBJECT

public:
    using ReplyHandler = std::function<void(const std::string& reply)>;

    explicit PageConnection(ICollaborationListener* listener);

    /// Hands the request to the listener, and its reply to `onReply`, before it returns. A request that
    /// arrives while another is being handled, in a modal loop, waits for its turn instead.
    void Request(std::string message, ReplyHandler onReply);

    bool IsHandlingRequest() const { return m_handling; }

signals:
    void Pushed(const QString& message);

private:
    std::weak_ptr<ICollaborationListener*> m_listener;
    std::deque<std::pair<std::string, ReplyHandler>> m_waiting;
    bool m_handling = false;
};

} // namespace rox
