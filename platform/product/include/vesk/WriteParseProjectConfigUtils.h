#pragma once

#include <vesk/CollaborationBuildingConfig.h>
#include <vesk/CollaborationCoordinateConfig.h>
#include <vesk/CollaborationGridConfigSet.h>
#include <vesk/CollaborationLevelConfigSet.h>

/// The JSON text in which the cloud keeps a configuration (docs/project-configuration.md). Nothing is
/// written that would not parse again, and a failure leaves the second argument as it was.
namespace vesk::WriteParseProjectConfigUtils {

bool WriteBuilding(const CollaborationBuildingConfig& building, std::wstring& text);
bool WriteLevelSet(const CollaborationLevelConfigSet& levels, std::wstring& text);
bool WriteGridSet(const CollaborationGridConfigSet& grids, std::wstring& text);
bool WriteCoordinate(const CollaborationCoordinateConfig& coordinate, std::wstring& text);

bool ParseBuilding(const std::wstring& text, CollaborationBuildingConfig& building);
bool ParseLevelSet(const std::wstring& text, CollaborationLevelConfigSet& levels);
bool ParseGridSet(const std::wstring& text, CollaborationGridConfigSet& grids);
bool ParseCoordinate(const std::wstring& text, CollaborationCoordinateConfig& coordinate);

} // namespace vesk::WriteParseProjectConfigUtils
