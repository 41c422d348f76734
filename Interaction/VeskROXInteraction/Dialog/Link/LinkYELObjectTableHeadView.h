#pragma once

#include <QHeaderView>

#include <array>

class QTableView;

/// A table header of two rows: the title of each group over the titles of its columns. A group
/// without such titles takes one column and both rows.
class LinkYELObjectTableHeadView : public QHeaderView
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        QRect rect;
    };

    LinkYELObjectTableHeadView(Qt::Orientation orientation, QTableView* table);

    /// Entry 0 is the group's own title. The first empty text ends the groups, or a group's columns.
    void SetText(int group, int entry, const QString& text);
    void SetHeight(int height) { m_height = height; }

    /// Each group's columns and then the group, laid out over the table's present columns.
    std::vector<Cell> CalcRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int MaxTexts = 40;

    int WidthOf(int column) const;

    std::array<std::array<QString, MaxTexts>, MaxTexts> m_texts;
    int m_height = 48;
    QTableView* m_qTableview;
};
