#pragma once

#include <rox/ICollaborationChannel.h>

class QWidget;

namespace rox {

/// Shows a page and connects it to a channel. The browser engine starts when the widget is first
/// shown or told to load, and never for an address that begins with "about:blank".
class ICollaborationUiWidget
{
public:
    /// Only the page at `address`, whatever its query, gets the channel.
    static std::shared_ptr<ICollaborationUiWidget>
    Create(QWidget* parent, std::shared_ptr<ICollaborationChannel> channel, const std::string& address);

    virtual ~ICollaborationUiWidget() = default;

    /// The widget belongs to its parent; null once that has deleted it.
    virtual QWidget* GetWidget() const = 0;

    /// An empty address clears the view.
    virtual void Load(const std::string& address) = 0;

    /// The address last asked for. It may hold the access token: never log or show it.
    virtual std::string GetAddress() const = 0;

    /// How often Load was called.
    virtual int GetLoadCount() const = 0;

    /// Tells the page that what the application holds has changed, an undo say, so that it reads
    /// again what it shows. The page asks the listener; nothing goes through the channel.
    virtual void NotifyApplicationChanged() = 0;
};

} // namespace rox
