/*
 * Paints a header of grouped captions over a table. SetText stores the texts, CalcRect turns them
 * into rectangles from the current column widths, and paintEvent draws these in place of the base
 * class's sections.
 */
#include "Dialog/Link/LinkYELObjectTableHeadView.h"

#include "VeskGuard.h"

#include <QPainter>
#include <QStyleFactory>
#include <QTableView>

LinkYELObjectTableHeadView::LinkYELObjectTableHeadView(Qt::Orientation orientation, QTableView* table)
    : QHeaderView(orientation, table)
    , m_qTableview(table)
{
    QStyle* fusion = QStyleFactory::create("Fusion");
    // setStyle does not take ownership, so the header becomes the parent that deletes the style.
    fusion->setParent(this);
    setStyle(fusion);

    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setBrush(QPalette::Window, QColor(128, 128, 128));
    setPalette(colors);
    setSectionResizeMode(Stretch);
}

void LinkYELObjectTableHeadView::SetText(int group, int entry, const QString& text)
{
    if (group >= 0 && group < MaxTexts && entry >= 0 && entry < MaxTexts)
        m_texts[group][entry] = text;
}

// Column 3 counts as 140 wide whatever the table says; the other widths are read from the table.
int LinkYELObjectTableHeadView::WidthOf(int column) const
{
    constexpr int LineTypeColumn = 3;
    constexpr int LineTypeWidth = 140;
    return column == LineTypeColumn ? LineTypeWidth : m_qTableview->columnWidth(column);
}

std::vector<LinkYELObjectTableHeadView::Cell> LinkYELObjectTableHeadView::CalcRect() const
{
    VESK_CHECK(m_qTableview, "m_qTableview为空", return {});

    std::vector<Cell> cells;
    int column = 0;
    int left = 0;
    const auto takeColumn = [&](const QString& text, int top, int height) {
        cells.push_back({text, QRect(left, top, WidthOf(column++), height)});
        left += cells.back().rect.width();
    };

    const int half = m_height / 2;
    for (const auto& texts : m_texts) {
        if (texts[0].isEmpty())
            break;
        if (texts[1].isEmpty()) {
            takeColumn(texts[0], 0, m_height);
            continue;
        }
        // The title is added after its columns, when their total width is known. With height 50, a
        // first column of 94 and then columns of 94, 94, 140 and 94, those four start at y 25 and
        // the title spans x 94 with width 422 at y 0.
        const int groupLeft = left;
        for (int entry = 1; entry < MaxTexts && !texts[entry].isEmpty(); ++entry)
            takeColumn(texts[entry], half, half);
        cells.push_back({texts[0], QRect(groupLeft, 0, left - groupLeft, half)});
    }
    return cells;
}

void LinkYELObjectTableHeadView::paintEvent(QPaintEvent* event)
{
    if (!m_qTableview)
        return QHeaderView::paintEvent(event);

    QFont bold;
    bold.setBold(true);
    QPainter painter(viewport());
    painter.setFont(bold);

    QStyleOptionHeader option;
    initStyleOption(&option);
    option.textAlignment = Qt::AlignCenter;
    option.fontMetrics = QFontMetrics(bold);
    option.position = QStyleOptionHeader::Middle;
    for (const Cell& cell : CalcRect()) {
        // Cells are laid out from the first column, so the scroll offset is subtracted to follow
        // the table.
        option.rect = cell.rect.translated(-offset(), 0);
        option.text = cell.text;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
