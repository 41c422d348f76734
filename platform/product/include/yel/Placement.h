#pragma once

#include <tund/Geometry.h>

namespace yel {

/// The four values of a coordinate: the world position of a building's origin, and how far the
/// building is turned anticlockwise from world north, in radians.
struct Placement
{
    double eastWest = 0;
    double northSouth = 0;
    double elevation = 0;
    double angleToWorldNorth = 0;

    /// From building to world coordinates.
    tund::Matrix4d ToTransform() const;

    /// The one tolerance serves for the angle too.
    bool IsEqual(const Placement& other, double tolerance) const;

    void Serialize(tund::Archive& archive);
};

} // namespace yel
