#pragma once

#include <rox/ICollaborationUiWidget.h>

#include <QDialog>

namespace vesk {

/// A window of a fixed size around the feedback page, in the theme of the host. The page does its own
/// sending, so its messages need no answer.
class FeedbackDialog : public QDialog, public rox::ICollaborationListener
{
    Q_OBJECT

public:
    FeedbackDialog(QWidget* parent, const std::string& address);

    std::string OnMessage(const std::string&) override { return {}; }

private:
    /// Tells the page the theme, as the panel tells its own.
    void showEvent(QShowEvent* event) override;

    std::shared_ptr<rox::ICollaborationChannel> m_spChannel;
    std::shared_ptr<rox::ICollaborationUiWidget> m_spWebWidget;
};

} // namespace vesk
