#pragma once

#include <tund/Camera.h>
#include <tund/Canvas.h>

#include <QGraphicsItem>

#include <unordered_set>

namespace host {

/// The elements that a canvas draws differently for the moment.
struct Emphasis
{
    std::unordered_set<tund::ElementId> selected;
    std::unordered_set<tund::ElementId> highlighted;
};

/// One shape, projected onto the camera's sheet.
class ShapeItem : public QGraphicsItem
{
public:
    /// The shape has at least one point; a box has its eight.
    ShapeItem(const tund::Shape& shape, const tund::Camera& camera, const Emphasis& emphasis);

    tund::ElementId GetElementId() const { return m_elementId; }
    bool IsBox() const { return m_kind == tund::Shape::Kind::Box; }

    /// What the item covers of the sheet when a unit of it is drawn this many pixels long. One of a fixed size on
    /// the screen covers more of the sheet the further the view is zoomed out.
    QRectF GetSheetRect(double pixelsPerUnit) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    bool HasScreenSize() const { return flags() & ItemIgnoresTransformations; }
    QColor Ink() const;
    QBrush Fill(const QColor& ink) const;

    tund::Shape::Kind m_kind;
    tund::ElementId m_elementId;
    tund::DrawStyle m_style;
    QString m_text;
    QPainterPath m_path;
    const Emphasis& m_emphasis;
};

} // namespace host
