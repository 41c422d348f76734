/*
 * Converts a view's camera to the stored record and back, with the sight line kept as a target
 * point in the record and as a direction in the camera.
 */
#include "Command/Issue/IssueCamera.h"

#include "Protocol/PanelProtocolKeys.h"
#include "VeskGuard.h"

#include <cmath>

namespace vesk {
namespace {

// A camera zoom of 5000 is stored as 0.5 and multiplied back to 5000.
constexpr double ZoomFactor = 10000;

tund::CameraType GetCameraTypeByName(const std::wstring& name)
{
    if (name == keys::Orthographic)
        return tund::CameraType::Orthographic;
    if (name != keys::Perspective)
        VESK_WARN(L"未识别相机类型：" + name);
    // An unknown name also ends here, after the warning.
    return tund::CameraType::Perspective;
}

} // namespace

CameraInfo GetIssueCameraInfo(const tund::Camera& camera, const tund::Matrix4d& toIssueDataset)
{
    CameraInfo info;
    info.name = camera.type == tund::CameraType::Orthographic ? keys::Orthographic : keys::Perspective;
    info.position = tund::Vector3dUtils::TransformPoint(camera.position, toIssueDataset);
    // Builds on the position already transformed above, so the order of these two lines matters.
    info.target = info.position + camera.direction * camera.targetDistance;
    info.up = camera.up;
    info.fov = camera.fieldOfView;
    info.zoom = camera.zoom / ZoomFactor;
    info.coordinateSystem = L"world";
    return info;
}

void SetCameraParam(tund::Camera& camera, const CameraInfo& recorded)
{
    const tund::Vector3d sight = recorded.target - recorded.position;
    // A target that coincides with the position gives no direction to normalize, so the camera's
    // present one stays.
    if (std::isfinite(sight.Length()) && sight.Length() > tund::Constants::DOUBLE_EPS)
        camera.direction = sight.Normalized();
    camera.type = GetCameraTypeByName(recorded.name);
    camera.position = recorded.position;
    camera.up = recorded.up;
    camera.fieldOfView = recorded.fov;
    // JSON has no infinity, so the next screenshot's reply would break off at it.
    if (const double zoom = recorded.zoom * ZoomFactor; std::isfinite(zoom))
        camera.zoom = zoom;
}

} // namespace vesk
