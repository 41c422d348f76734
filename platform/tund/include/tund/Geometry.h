#pragma once

#include <array>

namespace tund {

class Archive;

/// Lengths are millimetres, angles radians.
namespace Constants {
inline constexpr double DOUBLE_EPS = 1e-9;
inline constexpr double FLOAT_EPS = 1e-6;
inline constexpr double LENGTH_EPS = 1e-4;
inline constexpr double MIN_MODEL_SIZE = 0.1;
} // namespace Constants

namespace MathUtils {
bool IsEqual(double left, double right, double tolerance = Constants::DOUBLE_EPS);
}

struct Vector3d
{
    double x = 0;
    double y = 0;
    double z = 0;

    Vector3d operator+(const Vector3d& other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vector3d operator-(const Vector3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
    Vector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    bool operator==(const Vector3d& other) const { return x == other.x && y == other.y && z == other.z; }

    double Dot(const Vector3d& other) const { return x * other.x + y * other.y + z * other.z; }
    Vector3d Cross(const Vector3d& other) const;
    double Length() const;

    /// The vector of length 1 in this direction; a zero vector stays zero.
    Vector3d Normalized() const;

    void Serialize(Archive& archive);
};

/// An affine transform for row vectors: in `a * b`, `a` applies first.
class Matrix4d
{
public:
    static Matrix4d CreateIdentityMatrix4d() { return {}; }
    static Matrix4d CreateTranslation(const Vector3d& offset);

    /// A turn about the z axis, anticlockwise seen from above.
    static Matrix4d CreateRotationZ(double angle);

    double At(int row, int column) const { return m_rows[row][column]; }
    Matrix4d operator*(const Matrix4d& other) const;

    /// Inverts the matrix in place. False, and unchanged, when it has no inverse.
    bool MakeInverse();

    void Serialize(Archive& archive);

private:
    std::array<std::array<double, 4>, 4> m_rows = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
};

namespace Vector3dUtils {
bool IsEqual(const Vector3d& left, const Vector3d& right, double tolerance = Constants::LENGTH_EPS);

/// Opposite senses are parallel, and a zero vector is parallel to any other.
bool IsParallel(const Vector3d& left, const Vector3d& right, double tolerance = Constants::FLOAT_EPS);

Vector3d TransformPoint(const Vector3d& point, const Matrix4d& transform);
} // namespace Vector3dUtils

/// An axis-aligned box. A default one is empty.
struct Box3d
{
    Vector3d min{1, 1, 1};
    Vector3d max{-1, -1, -1};

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3d GetCenter() const { return (min + max) * 0.5; }
    bool IsIn(const Box3d& outer, double tolerance) const;
    void Add(const Vector3d& point);

    /// Bit 0 of the index picks the greater x, bit 1 the greater y, bit 2 the greater z.
    std::array<Vector3d, 8> GetCorners() const;

    /// The box around this one after the transform.
    Box3d Transformed(const Matrix4d& transform) const;

    void Serialize(Archive& archive);
};

} // namespace tund
