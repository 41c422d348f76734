#include "Dialog/VeskFeedbackDialog.h"

#include "Protocol/PanelProtocolKeys.h"
#include "Protocol/VeskPanelProtocolUtils.h"

#include <tund/StringUtil.h>
#include <zelt/BaseUtil.h>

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

// The page has begun to load by now, and the channel keeps the message until the page listens.
void FeedbackDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const std::wstring theme = zelt::BaseUtil::toThemeName(zelt::BaseUtil::currentTheme());
    m_spChannel->SendMessage(PanelProtocolUtils::GetMessageJsonString(
        keys::ThemeChanged, {{keys::Theme, tund::StringUtil::ToString(theme)}}));
}

} // namespace vesk
