/*
 * Shows the latest notification as an icon with text, next to a network indicator and a check box
 * that switches the connection. Notifications arrive through the signals of HostEvents, and each
 * replaces the one before until they are cleared. The check box drives rox::Network, whose change
 * signal updates the box in turn and sends the new state to the indicator command. Update has to
 * be called for the indicator's visibility to follow its command.
 */
#include "StatusBar.h"

#include <rox/Network.h>
#include <tund/HostEvents.h>
#include <tund/ICommandManager.h>
#include <zelt/Announcement.h>
#include <zelt/Labels.h>
#include <zelt/ToolDefinitionManager.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace host {
namespace {

constexpr wchar_t IndicatorCommand[] = L"NetworkIndicatorCommand";

void ReportNetworkState(bool connected)
{
    tund::ICommandManager::Get()->SendCommand(IndicatorCommand, {{L"connected", connected}});
}

// Only information and success have levels of their own here. Every other type, whatever it is, is
// shown as an error.
zelt::AnnouncementLevel LevelOf(tund::NotificationTypes type)
{
    if (type == tund::NotificationTypes::Information)
        return zelt::AnnouncementLevel::Info;
    return type == tund::NotificationTypes::Success ? zelt::AnnouncementLevel::Success : zelt::AnnouncementLevel::Error;
}

} // namespace

StatusBar::StatusBar()
    : m_icon(new QLabel)
    , m_text(zelt::createLabel({}, nullptr))
{
    setSizeGripEnabled(false);
    setContentsMargins(6, 0, 6, 0);
    setFixedHeight(30);
    // The Ignored policy disregards the text's own width, so a long notification cannot force the
    // window to grow wider. The stretch given below lets the label fill what is free.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addPermanentWidget(m_icon);
    addPermanentWidget(m_text, 1);
    AddNetworkControls();

    connect(tund::HostEvents::Get(), &tund::HostEvents::notificationPosted, this, &StatusBar::ShowNotification);
    connect(tund::HostEvents::Get(), &tund::HostEvents::notificationsCleared, this, [this] {
        m_icon->clear();
        m_text->clear();
    });
}

void StatusBar::AddNetworkControls()
{
    rox::Network* network = rox::Network::Get();
    zelt::ButtonControl* indicator = zelt::ToolDefinitionManager::get()->defineButton(
        IndicatorCommand, {L"网络已连接", L"网络已连接", L":/image/NetworkIndicator/Connected/"});
    // A click on the indicator changes nothing in the network: it sends the state as it is at that
    // moment to the command.
    connect(indicator, &QAction::triggered, this, [network] { ReportNetworkState(network->IsConnected()); });

    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setDefaultAction(indicator);
    m_indicatorButton = button;
    addPermanentWidget(button);

    auto* networkSwitch = new QCheckBox("连接网络");
    networkSwitch->setChecked(network->IsConnected());
    networkSwitch->setFocusPolicy(Qt::NoFocus);
    addPermanentWidget(networkSwitch);
    // Uses clicked and not toggled, because clicked is not emitted by setChecked. The update of
    // the box from ConnectedChanged below therefore does not come back as another SetConnected.
    connect(networkSwitch, &QCheckBox::clicked, network, &rox::Network::SetConnected);
    connect(network, &rox::Network::ConnectedChanged, networkSwitch, &QCheckBox::setChecked);
    connect(network, &rox::Network::ConnectedChanged, this, ReportNetworkState);
}

void StatusBar::Update()
{
    const tund::ICommand* command = tund::ICommandManager::Get()->GetCommand(IndicatorCommand);
    // The indicator is hidden while its command is not registered, as well as when the command
    // says it is not visible.
    m_indicatorButton->setVisible(command && command->IsVisible());
}

void StatusBar::ShowNotification(tund::NotificationTypes type, const QString& text)
{
    m_icon->setPixmap(zelt::Icon(zelt::iconOf(LevelOf(type))).get(16));
    m_text->setText(text);
}

} // namespace host
