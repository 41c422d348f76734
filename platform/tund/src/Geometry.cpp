/*
 * Implements the vectors, matrices, boxes and camera projections used for 3D geometry. Points are
 * row vectors multiplied from the left, so a matrix keeps its translation in the last row, and in
 * a product the left factor acts first. Inversion and serialization both rely on the last column
 * being 0, 0, 0, 1. Boxes are transformed through their corners, and cameras convert between space
 * and a plane facing the view.
 */
#include <tund/Geometry.h>

#include <tund/Archive.h>
#include <tund/Camera.h>

#include <algorithm>
#include <cmath>

namespace tund {

bool MathUtils::IsEqual(double left, double right, double tolerance)
{
    return std::abs(left - right) <= tolerance;
}

Vector3d Vector3d::Cross(const Vector3d& other) const
{
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

double Vector3d::Length() const
{
    return std::sqrt(Dot(*this));
}

Vector3d Vector3d::Normalized() const
{
    const double length = Length();
    // A vector too short to have a reliable direction becomes the default vector, which avoids
    // dividing by almost zero.
    return length > Constants::DOUBLE_EPS ? *this * (1 / length) : Vector3d();
}

void Vector3d::Serialize(Archive& archive)
{
    archive(x, y, z);
}

Matrix4d Matrix4d::CreateTranslation(const Vector3d& offset)
{
    Matrix4d matrix;
    matrix.m_rows[3] = {offset.x, offset.y, offset.z, 1};
    return matrix;
}

Matrix4d Matrix4d::CreateRotationZ(double angle)
{
    Matrix4d matrix;
    // A positive angle, in radians, turns the x axis towards the y axis: a quarter turn takes (1,
    // 0, 0) to (0, 1, 0).
    matrix.m_rows[0] = {std::cos(angle), std::sin(angle), 0, 0};
    matrix.m_rows[1] = {-std::sin(angle), std::cos(angle), 0, 0};
    return matrix;
}

Matrix4d Matrix4d::operator*(const Matrix4d& other) const
{
    Matrix4d product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int step = 0; step < 4; ++step)
                sum += At(row, step) * other.At(step, column);
            product.m_rows[row][column] = sum;
        }
    }
    return product;
}

bool Matrix4d::MakeInverse()
{
    const auto row = [this](int index) { return Vector3d{At(index, 0), At(index, 1), At(index, 2)}; };
    // Cross products of the rows, divided by the determinant, are the columns of the inverse. They
    // are computed before the loop overwrites the rows they come from.
    const Vector3d columns[] = {row(1).Cross(row(2)), row(2).Cross(row(0)), row(0).Cross(row(1))};
    const double determinant = row(0).Dot(columns[0]);
    // A singular or non-finite matrix is left unchanged, and the caller learns of it from the
    // result.
    if (!std::isfinite(determinant) || std::abs(determinant) <= Constants::DOUBLE_EPS)
        return false;

    const Vector3d offset = row(3);
    for (int index = 0; index < 3; ++index) {
        const Vector3d column = columns[index] * (1 / determinant);
        m_rows[0][index] = column.x;
        m_rows[1][index] = column.y;
        m_rows[2][index] = column.z;
        // The inverse has to undo the offset after the linear part is inverted. A scale of 2 with
        // an x offset of 4 gives a scale of 0.5 and an offset of -2.
        m_rows[3][index] = -offset.Dot(column);
    }
    return true;
}

void Matrix4d::Serialize(Archive& archive)
{
    // The fourth column is not stored, so 12 numbers are written for each matrix.
    for (auto& row : m_rows)
        archive(row[0], row[1], row[2]);
}

bool Vector3dUtils::IsEqual(const Vector3d& left, const Vector3d& right, double tolerance)
{
    return (left - right).Length() <= tolerance;
}

bool Vector3dUtils::IsParallel(const Vector3d& left, const Vector3d& right, double tolerance)
{
    // For unit vectors, the length of the cross product is the sine of the angle, so the tolerance
    // is a sine. Opposite directions count as parallel, and so does a vector too short to
    // normalize.
    return left.Normalized().Cross(right.Normalized()).Length() <= tolerance;
}

Vector3d Vector3dUtils::TransformPoint(const Vector3d& point, const Matrix4d& transform)
{
    const auto coordinate = [&](int column) {
        return point.x * transform.At(0, column) + point.y * transform.At(1, column) +
               point.z * transform.At(2, column) + transform.At(3, column);
    };
    return {coordinate(0), coordinate(1), coordinate(2)};
}

bool Box3d::IsIn(const Box3d& outer, double tolerance) const
{
    // A positive component tells how far this box sticks out on that side. Reaching from -1 to 5
    // against 0 to 10 gives 1 below and -5 above, so it fits only with a tolerance of at least 1.
    const Vector3d below = outer.min - min;
    const Vector3d above = max - outer.max;
    return std::max({below.x, below.y, below.z, above.x, above.y, above.z}) <= tolerance;
}

void Box3d::Add(const Vector3d& point)
{
    // The first point replaces the limits of the empty box, which must not take part in the
    // comparisons below.
    if (IsEmpty())
        min = max = point;
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

std::array<Vector3d, 8> Box3d::GetCorners() const
{
    std::array<Vector3d, 8> corners;
    // The bits of the index choose the side for x, y and z. Index 5, binary 101, takes the maximum
    // x, the minimum y and the maximum z.
    for (size_t index = 0; index < corners.size(); ++index)
        corners[index] = {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    return corners;
}

// The result stays aligned with the axes, so a rotated box can grow. An empty box stays empty.
Box3d Box3d::Transformed(const Matrix4d& transform) const
{
    Box3d result;
    if (!IsEmpty()) {
        for (const Vector3d& corner : GetCorners())
            result.Add(Vector3dUtils::TransformPoint(corner, transform));
    }
    return result;
}

void Box3d::Serialize(Archive& archive)
{
    archive(min, max);
}

Camera Camera::Looking(const Vector3d& direction, const Vector3d& up, const Vector3d& target)
{
    Camera camera;
    camera.direction = direction.Normalized();
    // Keeps the part of the given up vector that is perpendicular to the view direction, so it
    // need not be perpendicular on input.
    camera.up = camera.direction.Cross(up).Cross(camera.direction).Normalized();
    camera.position = target - camera.direction * camera.targetDistance;
    return camera;
}

QPointF Camera::Project(const Vector3d& point) const
{
    const Vector3d right = GetRight();
    // Depth along the view direction is lost here, so points on one line of sight share a result.
    return {point.Dot(right), point.Dot(direction.Normalized().Cross(right))};
}

Vector3d Camera::Unproject(const QPointF& point) const
{
    const Vector3d forward = direction.Normalized();
    const Vector3d right = GetRight();
    // Restores the two plane coordinates and takes the missing depth from the target, so the point
    // lies in the plane through the target that faces the view.
    return right * point.x() + forward.Cross(right) * point.y() + forward * GetTarget().Dot(forward);
}

void Camera::Serialize(Archive& archive)
{
    archive(type, position, direction, up, nearDistance, farDistance, targetDistance, fieldOfView, zoom);
}

} // namespace tund
