#pragma once

#include <tund/Geometry.h>

#include <optional>

namespace tund {

class IUiView;

struct ISnapContext
{
    Vector3d inputPoint;

    /// The distance between the places that the point is drawn to; 0 leaves it where it is.
    double increment = 0;
};

namespace UiSnapUtils {
/// Snaps to round coordinates, the finer the closer the view looks.
ISnapContext InitSnapContextFromUiView(const IUiView& view);
} // namespace UiSnapUtils

namespace Snapper {
Vector3d Snap(const ISnapContext& context);
}

/// The mark that views draw where the mouse snaps to.
class ISnapRender
{
public:
    static ISnapRender* Get();

    void Show(const Vector3d& point) { m_point = point; }
    void Clear() { m_point.reset(); }
    const std::optional<Vector3d>& GetShownPoint() const { return m_point; }

private:
    std::optional<Vector3d> m_point;
};

} // namespace tund
