#include <rox/IApplication.h>
#include <rox/PageConnection.h>

#include <QScopedValueRollback>

namespace rox {

PageConnection::PageConnection(ICollaborationListener* listener)
{
    if (listener)
        m_listener = listener->m_self;
}

void PageConnection::Request(std::string message, ReplyHandler onReply)
{
    m_waiting.emplace_back(std::move(message), std::move(onReply));
    if (m_handling)
        return;

    // A handler may close the panel, and the channel with it.
    const auto keepAlive = shared_from_this();
    const QScopedValueRollback handling(m_handling, true);
    while (!m_waiting.empty()) {
        const auto [request, deliver] = std::move(m_waiting.front());
        m_waiting.pop_front();
        ICollaborationListener* listener = m_listener.expired() ? nullptr : *m_listener.lock();
        // A failure's reply gives the reason of this request, or none: what failed before or elsewhere is not its.
        const ErrorRecord record;
        deliver(listener ? listener->OnMessage(request) : std::string());
    }
}

std::shared_ptr<ICollaborationChannel> ICollaborationChannel::Create(ICollaborationListener* listener)
{
    return std::make_shared<ICollaborationChannel>(listener);
}

ICollaborationChannel::ICollaborationChannel(ICollaborationListener* listener)
    : m_page(std::make_shared<PageConnection>(listener))
{}

void ICollaborationChannel::SendMessage(const std::string& message)
{
    emit m_page->Pushed(QString::fromStdString(message));
}

} // namespace rox
