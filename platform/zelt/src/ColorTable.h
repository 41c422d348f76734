/*
 * Ties a colour code to its style sheet placeholder and its two shades, so that the palette and
 * the style sheet draw on the same values.
 */
#pragma once

#include <zelt/Color.h>

namespace zelt {

struct ThemeColor
{
    Color::Code code;
    const char* placeholder; ///< Stands for the colour in the style sheet.
    QRgb light;
    QRgb dark;
};

// The closing $ keeps $accent$ from matching within $accentHover$, so the order of the rows does
// not matter when placeholders are replaced.
inline constexpr ThemeColor ThemeColors[] = {
    {Color::Text, "$text$", 0x24292F, 0xE3E7EC},         {Color::Error, "$error$", 0xD93A3A, 0xF47171},
    {Color::Accent, "$accent$", 0x1F7AE0, 0x3D8FEA},     {Color::AccentHover, "$accentHover$", 0x1968C2, 0x5AA2F0},
    {Color::Border, "$border$", 0xD3D8DF, 0x48515C},     {Color::Window, "$window$", 0xF4F6F8, 0x30363E},
    {Color::Disabled, "$disabled$", 0xA9B0B9, 0x6C7580}, {Color::Selection, "$selection$", 0xD9E9FC, 0x2C4A6E},
    {Color::Surface, "$surface$", 0xFFFFFF, 0x282D34},   {Color::Hint, "$hint$", 0x737C87, 0x98A2AE},
    {Color::Hover, "$hover$", 0xE9EEF4, 0x3D4650},
};

} // namespace zelt
