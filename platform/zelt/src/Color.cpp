/*
 * Looks a code up in the colour table and picks the current theme's shade; a code without a row
 * gives a default Color.
 */
#include <zelt/Color.h>

#include "ColorTable.h"

#include <zelt/BaseUtil.h>

namespace zelt {

Color Color::fromCode(Code code)
{
    for (const ThemeColor& color : ThemeColors) {
        if (color.code == code)
            return Color(BaseUtil::currentTheme() == ETheme::Dark ? color.dark : color.light);
    }
    return {};
}

} // namespace zelt
