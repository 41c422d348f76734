#pragma once

#include <string>

namespace zelt {

enum class ETheme { Light = 0, Dark = 1 };

namespace BaseUtil {

ETheme currentTheme();

/// "light" or "dark".
std::wstring toThemeName(ETheme theme);

/// Gives the whole application the theme's font, palette and style sheet.
/// A person's choice goes through WorkBench::setTheme, which also keeps and announces it.
void applyTheme(ETheme theme);

} // namespace BaseUtil
} // namespace zelt
