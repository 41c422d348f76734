#pragma once

#include <tund/Geometry.h>

#include <string>
#include <vector>

namespace vesk {

/// The camera of an issue's view.
struct CameraInfo
{
    std::wstring name; ///< keys::Orthographic or keys::Perspective.
    tund::Vector3d position;
    tund::Vector3d target;
    tund::Vector3d up;
    double fov = 0;
    double zoom = 0;
    int version = 1;
    std::wstring coordinateSystem;
};

/// An element that an issue points at.
struct IssueElementInfo
{
    std::wstring datasetId;
    std::wstring datasetName;
    int version = 0;
    std::wstring elementId; ///< May be empty.
};

/// Where an issue is, as the page hands it back.
struct LocatIssueInfo
{
    int issueId = 0;
    std::vector<IssueElementInfo> hitPoints;
    CameraInfo cameraInfo;
};

} // namespace vesk
