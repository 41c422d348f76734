#pragma once

#include <tund/UniIdentity.h>

namespace yel::BuiltInCategoryUniIdentities {

/// Levels.
inline const tund::UniIdentity BICU_NEW_ELEVATION{L"Level"};
inline const tund::UniIdentity BICU_NEW_GRID{L"Grid"};
inline const tund::UniIdentity BICU_COORDINATE{L"Coordinate"};

} // namespace yel::BuiltInCategoryUniIdentities
