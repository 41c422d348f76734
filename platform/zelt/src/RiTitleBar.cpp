/*
 * Shows a title and a close button, and reports closing and dragging as signals instead of acting
 * on the window. attachTo connects these signals to a dialog, which is then rejected or moved.
 */
#include <zelt/RiTitleBar.h>

#include <zelt/Icon.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

RiTitleBar::RiTitleBar(QWidget* parent)
    : QFrame(parent)
    , m_text(zelt::createLabel({}, this))
    , m_closeButton(new QToolButton(this))
{
    setFixedHeight(35);
    // Ignored keeps a long title from widening the window.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_closeButton->setIcon(zelt::Icon(L":/images/Close").toQIcon());
    m_closeButton->setToolTip("关闭");
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QToolButton::clicked, this, &RiTitleBar::closeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(11, 0, 3, 0);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_closeButton);
}

QString RiTitleBar::text() const
{
    return m_text->text();
}

void RiTitleBar::setText(const QString& text)
{
    m_text->setText(text);
}

void RiTitleBar::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

void RiTitleBar::attachTo(QDialog* dialog)
{
    dialog->setProperty("use_nolt_title", true);
    // A changed property does not restyle a widget by itself; polishing applies the rules that
    // select on it.
    dialog->style()->polish(dialog);
    connect(this, &RiTitleBar::closeRequested, dialog, &QDialog::reject);
    connect(this, &RiTitleBar::moveRequested, dialog,
            [dialog](const QPoint& offset) { dialog->move(dialog->pos() + offset); });
}

void RiTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Global positions are needed, because the bar itself moves along with the window during a
    // drag.
    m_dragPosition = event->globalPos();
}

void RiTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // The exchange returns the last position and stores the new one, so each signal carries just
    // one step: x going from 100 to 103 to 107 sends 3, then 4.
    if (event->buttons() & Qt::LeftButton)
        emit moveRequested(event->globalPos() - std::exchange(m_dragPosition, event->globalPos()));
}
