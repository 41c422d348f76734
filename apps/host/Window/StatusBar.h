#pragma once

#include <tund/NotificationUtils.h>

#include <QStatusBar>

class QLabel;

namespace host {

/// The notification area, the network indicator and the switch that cuts this process off the network.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    StatusBar();

    void Update();

private:
    void AddNetworkControls();
    void ShowNotification(tund::NotificationTypes type, const QString& text);

    QLabel* m_icon;
    QLabel* m_text;
    QWidget* m_indicatorButton = nullptr;
};

} // namespace host
