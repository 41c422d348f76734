/*
 * Lays out a row of side areas followed by a central area, which takes the remaining width and can
 * be disabled under a grey mask.
 */
#include <zelt/ArrangementArea.h>

#include <QBoxLayout>

namespace zelt {

ArrangementArea::ArrangementArea(QWidget* parent)
    : QWidget(parent)
    , m_mask(new QWidget(this))
{
    m_mask->setStyleSheet("background-color: rgba(128, 128, 128, 110);");
    m_mask->hide();
    (new QVBoxLayout(this))->setContentsMargins({});
}

void ArrangementArea::setContent(QWidget* content)
{
    layout()->addWidget(content);
}

void ArrangementArea::setMasked(bool masked)
{
    setEnabled(!masked);
    m_mask->setVisible(masked);
    // Content added after the constructor is stacked above the mask, so the mask has to be raised
    // again.
    m_mask->raise();
}

void ArrangementArea::resizeEvent(QResizeEvent*)
{
    // The mask is not in the layout and follows the size by hand.
    m_mask->setGeometry(rect());
}

ArrangementAreaContent::ArrangementAreaContent(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_area(new ArrangementArea(this))
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(0);
    m_layout->addWidget(m_area, 1);
}

void ArrangementAreaContent::addSideArea(QWidget* area)
{
    area->setObjectName("sideArea");
    area->setAttribute(Qt::WA_StyledBackground);
    // Inserting just before the central area keeps side areas in the order they were added.
    m_layout->insertWidget(m_layout->indexOf(m_area), area);
}

} // namespace zelt
