#pragma once

#include <tund/Color.h>
#include <tund/ElementId.h>
#include <tund/Geometry.h>

#include <QtCore/qnamespace.h>

#include <optional>
#include <string>
#include <vector>

namespace tund {

class IElement;
class IModelView;
class IVisibilityFilter;

struct DrawStyle
{
    std::optional<Color> lineColor; ///< None: the theme's ink.
    std::optional<Color> fillColor;
    Qt::BrushStyle hatch = Qt::NoBrush; ///< Laid over the fill.
    Color hatchColor;
    double lineWidth = 1; ///< In pixels.
    bool dashed = false;
    bool faded = false;  ///< An underlay.
    bool marked = false; ///< The subject of an issue.
};

/// One thing to paint, in model coordinates.
struct Shape
{
    enum class Kind {
        Polyline,
        Box,    ///< Eight corners, ordered as Box3d::GetCorners gives them.
        Label,  ///< Text at a point, of a fixed size on the screen.
        Bubble, ///< Text in a circle at a point, likewise.
        Grip,   ///< A handle at a point, likewise.
    };

    Kind kind;
    ElementId elementId; ///< What a click on the shape selects.
    std::vector<Vector3d> points;
    std::wstring text;
    DrawStyle style;
};

/// Collects what the elements of a view draw. The host paints the shapes.
class Canvas
{
public:
    /// The shapes of every visible element that the view shows.
    static std::vector<Shape> Render(const IModelView& view);

    const IModelView& GetView() const { return m_view; }

    /// Whether the element is visible, and neither the view, a filter nor a link view keeps it out.
    bool Shows(const IElement& element) const;

    /// Both hold for the element that is being drawn, and are reset for the next.
    DrawStyle& Style() { return m_style; }
    void SetTransform(const Matrix4d& transform) { m_transform = transform; }

    void Add(Shape::Kind kind, std::vector<Vector3d> points, std::wstring text = {});
    void AddBox(const Box3d& box);

private:
    explicit Canvas(const IModelView& view);

    const IModelView& m_view;
    std::vector<const IVisibilityFilter*> m_filters;
    ElementId m_elementId;
    DrawStyle m_style;
    std::optional<Matrix4d> m_transform;
    std::vector<Shape> m_shapes;
};

} // namespace tund
