#pragma once

#include <memory>

namespace rox {
class ICollaborationChannel;
class ICollaborationUiWidget;
} // namespace rox

namespace yel {

/// Shares the panel's page and channel with the rest of the product.
class YelICollaborationPanel
{
public:
    static YelICollaborationPanel* Get();

    const std::shared_ptr<rox::ICollaborationUiWidget>& GetWebWidget() const { return m_webWidget; }
    void SetWebWidget(std::shared_ptr<rox::ICollaborationUiWidget> widget) { m_webWidget = std::move(widget); }

    const std::shared_ptr<rox::ICollaborationChannel>& GetChannel() const { return m_channel; }
    void SetChannel(std::shared_ptr<rox::ICollaborationChannel> channel) { m_channel = std::move(channel); }

    void Clear() { *this = {}; }

private:
    std::shared_ptr<rox::ICollaborationUiWidget> m_webWidget;
    std::shared_ptr<rox::ICollaborationChannel> m_channel;
};

} // namespace yel
