/*
 * Projects one shape onto the camera's sheet as a painter path, and draws that path with a pen and
 * a brush chosen from its style and the current emphasis. Path, position and stacking order are
 * fixed on construction for one projection, while the colours are worked out at each paint, so a
 * changed selection needs a repaint but no new item. Lines and boxes hold their path in sheet
 * units, the other kinds in pixels around their position. The emphasis is held by reference and
 * must outlive the item.
 */
#include "ShapeItem.h"

#include <zelt/Color.h>

#include <QApplication>
#include <QPainter>

namespace host {
namespace {

using Kind = tund::Shape::Kind;

const QColor HighlightColor(0xF0, 0x90, 0x10);

QColor ToQColor(const tund::Color& color)
{
    return {color.red, color.green, color.blue};
}

QPainterPath TraceLine(const std::vector<tund::Vector3d>& points, const tund::Camera& camera)
{
    QPainterPath path(camera.Project(points.front()));
    for (size_t index = 1; index < points.size(); ++index)
        path.lineTo(camera.Project(points[index]));
    return path;
}

/// The faces that are turned towards the camera.
QPainterPath TraceBox(const std::vector<tund::Vector3d>& corners, const tund::Camera& camera)
{
    // The bits of a corner's number are its sides along the box's three axes, so the faces of a
    // pair differ in one bit: 0 lies across from 1, from 2 and from 4. Each face lists its corners
    // in order around the edge, or its outline would cross itself.
    constexpr int OppositeFaces[3][2][4] = {
        {{0, 2, 6, 4}, {1, 3, 7, 5}},
        {{0, 1, 5, 4}, {2, 3, 7, 6}},
        {{0, 1, 3, 2}, {4, 5, 7, 6}},
    };

    QPainterPath path;
    for (const auto& [first, second] : OppositeFaces) {
        // Positive when the second face lies farther along the view than the first. If corner 4 is
        // 3 above corner 0 and the camera looks straight down, the depth is -3 and the second
        // face, the upper one, is drawn.
        const double depth = (corners[second[0]] - corners[first[0]]).Dot(camera.direction);
        QPolygonF face;
        for (const int corner : depth > 0 ? first : second)
            face << camera.Project(corners[corner]);
        path.addPolygon(face);
        path.closeSubpath();
    }
    return path;
}

/// In pixels, around the shape's point.
QPainterPath TraceMark(Kind kind, const QString& text)
{
    const double textWidth = QFontMetricsF(QApplication::font()).horizontalAdvance(text);
    QPainterPath path;
    // A bubble is a circle of radius 11 until its text is wider than 14 pixels; a text of 30 gives
    // a half width of 19. The rectangle of a label ends 2 pixels above the point.
    if (kind == Kind::Grip)
        path.addRect(-4, -4, 8, 8);
    else if (kind == Kind::Bubble)
        path.addEllipse(QPointF(), std::max(11.0, textWidth / 2 + 4), 11);
    else
        path.addRect(-textWidth / 2 - 2, -18, textWidth + 4, 16);
    return path;
}

} // namespace

ShapeItem::ShapeItem(const tund::Shape& shape, const tund::Camera& camera, const Emphasis& emphasis)
    : m_kind(shape.kind)
    , m_elementId(shape.elementId)
    , m_style(shape.style)
    , m_text(QString::fromStdWString(shape.text))
    , m_emphasis(emphasis)
{
    if (m_kind == Kind::Polyline) {
        m_path = TraceLine(shape.points, camera);
    } else if (m_kind == Kind::Box) {
        m_path = TraceBox(shape.points, camera);
    } else {
        m_path = TraceMark(m_kind, m_text);
        setPos(camera.Project(shape.points.front()));
        // HasScreenSize reads this flag back to tell paths in pixels from those in sheet units.
        setFlag(ItemIgnoresTransformations);
    }

    // Boxes lie lowest, the small ones on the large, so that a click finds what it aims at.
    const QRectF bounds = m_path.boundingRect();
    // A box of 200 by 100 gets -20000 and so lies under one of 10 by 10, which gets -100.
    setZValue(IsBox() ? -bounds.width() * bounds.height() : 1 + static_cast<int>(m_kind));
}

QRectF ShapeItem::GetSheetRect(double pixelsPerUnit) const
{
    if (!HasScreenSize())
        return boundingRect();
    // A grip's bounds are 10 pixels wide, which is 5 units at 2 pixels per unit but 100 units at
    // 0.1.
    const QRectF pixels = boundingRect();
    return {pos() + pixels.topLeft() / pixelsPerUnit, pixels.size() / pixelsPerUnit};
}

QRectF ShapeItem::boundingRect() const
{
    return m_path.boundingRect().adjusted(-1, -1, 1, 1);
}

QPainterPath ShapeItem::shape() const
{
    // An open path would be hit as if its area were filled, so a line offers the outline of its
    // stroke instead.
    return m_kind == Kind::Polyline ? QPainterPathStroker().createStroke(m_path) : m_path;
}

QColor ShapeItem::Ink() const
{
    // The first match wins: selection, then highlight, then mark, then the shape's own colour.
    if (m_emphasis.selected.count(m_elementId) || m_kind == Kind::Grip)
        return zelt::Color::fromCode(zelt::Color::Accent);
    if (m_emphasis.highlighted.count(m_elementId))
        return HighlightColor;
    if (m_style.marked)
        return zelt::Color::fromCode(zelt::Color::Error);

    // Black would vanish in the dark theme, so it stands for the theme's ink.
    if (m_style.lineColor && !(*m_style.lineColor == tund::Color::Black()))
        return ToQColor(*m_style.lineColor);
    return zelt::Color::fromCode(m_kind == Kind::Polyline && m_style.dashed ? zelt::Color::Hint : zelt::Color::Text);
}

QBrush ShapeItem::Fill(const QColor& ink) const
{
    if (m_kind == Kind::Grip)
        return ink;
    if (m_kind == Kind::Bubble)
        return zelt::Color::fromCode(zelt::Color::Surface);
    if (!IsBox())
        return Qt::NoBrush;

    // Translucent, since nothing is hidden behind a box.
    QColor fill = m_style.fillColor ? ToQColor(*m_style.fillColor) : ink;
    // A box without a fill colour or a mark gets only a faint tint of its ink.
    fill.setAlpha(m_style.fillColor || m_style.marked ? 110 : 16);
    return fill;
}

void ShapeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool emphasised =
        m_style.marked || m_emphasis.selected.count(m_elementId) || m_emphasis.highlighted.count(m_elementId);
    const QColor ink = Ink();
    QPen pen(ink, m_style.lineWidth + (emphasised ? 1 : 0));
    // A cosmetic pen keeps its width in pixels at every zoom.
    pen.setCosmetic(true);
    if (m_style.dashed && !HasScreenSize())
        pen.setDashPattern({8, 4});

    painter->setOpacity(m_style.faded && !emphasised ? 0.35 : 1);
    painter->setPen(pen);
    painter->setBrush(Fill(ink));
    // The path of a label only places its text.
    if (m_kind != Kind::Label)
        painter->drawPath(m_path);
    if (IsBox() && m_style.hatch != Qt::NoBrush)
        painter->fillPath(m_path, QBrush(ToQColor(m_style.hatchColor), m_style.hatch));
    if (!m_text.isEmpty())
        painter->drawText(m_path.boundingRect(), Qt::AlignCenter | Qt::TextDontClip, m_text);
}

} // namespace host
