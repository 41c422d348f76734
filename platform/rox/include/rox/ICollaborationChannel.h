#pragma once

#include <memory>
#include <string>

namespace rox {

class PageConnection;

/// Answers the page's requests, on the UI thread. It may be destroyed before its channel, which then
/// answers with the empty text.
class ICollaborationListener
{
public:
    ICollaborationListener() = default;
    ICollaborationListener(const ICollaborationListener&) = delete;
    ICollaborationListener& operator=(const ICollaborationListener&) = delete;
    virtual ~ICollaborationListener() = default;

    virtual std::string OnMessage(const std::string& message) = 0;

private:
    friend class PageConnection;
    const std::shared_ptr<ICollaborationListener*> m_self = std::make_shared<ICollaborationListener*>(this);
};

/// The application's end of the line to a page.
class ICollaborationChannel
{
public:
    static std::shared_ptr<ICollaborationChannel> Create(ICollaborationListener* listener);

    explicit ICollaborationChannel(ICollaborationListener* listener);

    /// Goes out at once, also while a request is being handled.
    void SendMessage(const std::string& message);

    PageConnection* GetPageConnection() const { return m_page.get(); }

private:
    std::shared_ptr<PageConnection> m_page;
};

} // namespace rox
