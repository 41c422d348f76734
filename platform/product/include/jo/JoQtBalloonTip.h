#pragma once

#include <zelt/Balloon.h>

#include <QPointer>

namespace jo {

/// A tip below a widget. It belongs to whoever made it, and goes at its timeout or when destroyed.
class JoQtBalloonTip : public zelt::Balloon
{
    Q_OBJECT

public:
    struct Parameter
    {
        std::wstring text;
        int timeout = 3000; ///< In milliseconds.
    };

    JoQtBalloonTip(QWidget* target, const Parameter& parameter);

    void ShowBalloon();

private:
    QPointer<QWidget> m_target;
    int m_timeout;
};

} // namespace jo
