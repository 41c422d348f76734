/*
 * Shows a caption balloon at its target widget and hides it once the timeout from the parameter
 * has passed. Without a target nothing is shown.
 */
#include <jo/JoQtBalloonTip.h>

#include <QTimer>

namespace jo {

JoQtBalloonTip::JoQtBalloonTip(QWidget* target, const Parameter& parameter)
    : m_target(target)
    , m_timeout(parameter.timeout)
{
    setCaption(parameter.text);
}

void JoQtBalloonTip::ShowBalloon()
{
    if (!m_target)
        return;
    // The base is given in screen coordinates, so the target's own origin is mapped first.
    const QPoint corner = m_target->mapToGlobal({0, 0});
    setBase(corner.x(), corner.y(), m_target->width(), m_target->height());
    show();
    QTimer::singleShot(m_timeout, this, &QWidget::hide);
}

} // namespace jo
