#include "Dialog/VeskFeedbackDialog.h"

#include <QBoxLayout>

namespace vesk {

FeedbackDialog::FeedbackDialog(QWidget* parent, const std::string& address)
    : QDialog(parent)
    , m_spChannel(rox::ICollaborationChannel::Create(this))
    , m_spWebWidget(rox::ICollaborationUiWidget::Create(this, m_spChannel, address))
{
    setObjectName("FeedbackDialog");
    setFixedSize(600, 520);
    setWindowTitle("用户反馈");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spWebWidget->GetWidget());
}

} // namespace vesk
