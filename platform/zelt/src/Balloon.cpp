/*
 * Shows a caption beside a base rectangle, in a tooltip window that lets the mouse through. Base,
 * placement and caption have to be set before the balloon is shown, because its position is
 * computed at that moment.
 */
#include <zelt/Balloon.h>

#include <zelt/Labels.h>
#include <zelt/WorkBench.h>

#include <QBoxLayout>
#include <QLabel>

namespace zelt {

Balloon::Balloon(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::WindowTransparentForInput)
    , m_caption(createLabel({}, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 5, 8, 5);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_caption);
}

Balloon* Balloon::get()
{
    return WorkBench::get() ? WorkBench::get()->balloon() : nullptr;
}

QString Balloon::caption() const
{
    return m_caption->text();
}

void Balloon::setCaption(const std::wstring& caption)
{
    constexpr size_t LongestSingleLine = 40;
    m_caption->setText(QString::fromStdWString(caption));
    m_caption->setWordWrap(caption.size() > LongestSingleLine);
}

void Balloon::setVisible(bool visible)
{
    constexpr int Gap = 6;
    if (visible) {
        // The size must be settled before the move, as the right placement centres on it: a base
        // at y 100 with height 20 and a balloon of height 30 give y 95.
        adjustSize();
        if (m_placement == Placement::Right)
            move(m_base.x() + m_base.width() + Gap, m_base.y() + (m_base.height() - height()) / 2);
        else
            move(m_base.x(), m_base.y() + m_base.height() + Gap);
    }
    QFrame::setVisible(visible);
}

} // namespace zelt
