#pragma once

#include <tund/Geometry.h>

#include <QPointF>

namespace tund {

enum class CameraType { Perspective = 0, Orthographic = 1 };

/// Where a view looks from. The canvas projects in parallel whatever the type.
struct Camera
{
    static Camera Looking(const Vector3d& direction, const Vector3d& up, const Vector3d& target = {});

    Vector3d GetTarget() const { return position + direction * targetDistance; }
    Vector3d GetRight() const { return direction.Cross(up).Normalized(); }

    /// The point on the sheet, in model units, x to the right and y downwards. The sheet's origin is
    /// the model's, so panning does not move what is drawn on it.
    QPointF Project(const Vector3d& point) const;

    /// The model point under a sheet point, in the plane through the target.
    Vector3d Unproject(const QPointF& point) const;

    void Serialize(Archive& archive);

    CameraType type = CameraType::Orthographic;
    Vector3d position{0, 0, 50'000};
    Vector3d direction{0, 0, -1};
    Vector3d up{0, 1, 0};
    double nearDistance = 1;
    double farDistance = 1'000'000;
    double targetDistance = 50'000;
    double fieldOfView = 45;
    double zoom = 30'000; ///< The height of what the view shows, in model units.
};

} // namespace tund
