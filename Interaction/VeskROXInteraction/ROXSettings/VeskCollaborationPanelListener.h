#pragma once

#include <rox/ICollaborationChannel.h>

namespace vesk {

class CollaborationPanel;

/// Answers the page's requests. Whatever a request starts, a dialog too, has ended when it is answered.
class VeskCollaborationPanelListener : public rox::ICollaborationListener
{
public:
    explicit VeskCollaborationPanelListener(CollaborationPanel* panel)
        : m_qtPanel(panel)
    {}

    /// The empty text answers a request that is unknown or malformed, or has nothing to report.
    std::string OnMessage(const std::string& message) override;

    /// True while a link is being deleted at the page's own request, so that it need not be told.
    bool IsDeletingLinkedDataset() const { return m_deletingLinkedDataset; }

    /// True from a request's arrival until its reply, also while it waits in a dialog.
    bool IsHandlingRequest() const { return m_handlingRequest; }

private:
    bool m_handlingRequest = false;
    bool m_deletingLinkedDataset = false;
    CollaborationPanel* m_qtPanel;
};

} // namespace vesk
