#pragma once

#include "Protocol/VeskIssueInfo.h"

#include <tund/Camera.h>

// Between a view's camera and the one that is stored with an issue. Stored issues hold these values,
// so the two ways stay as they are, though they are not each other's inverse.
namespace vesk {

/// Only the position is moved into the issue's work unit; the direction and the up vector are not turned.
CameraInfo GetIssueCameraInfo(const tund::Camera& camera, const tund::Matrix4d& toIssueDataset);

/// Nothing is transformed. The camera keeps its distances, and its direction when the record gives none.
void SetCameraParam(tund::Camera& camera, const CameraInfo& recorded);

} // namespace vesk
