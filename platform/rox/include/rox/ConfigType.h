#pragma once

namespace rox {

/// The kinds of configuration that a project keeps for each building.
enum class ConfigType { Building = 2, LevelSet = 3, GridSet = 4, Coordinate = 5 };

} // namespace rox
