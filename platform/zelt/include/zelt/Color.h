#pragma once

#include <QColor>

namespace zelt {

/// A colour of the current theme.
class Color : public QColor
{
public:
    enum Code {
        Text = 0,
        Error = 1,
        Accent = 2,
        AccentHover = 3,
        Border = 4,
        Window = 5,
        Disabled = 6,
        Selection = 7,
        Surface = 8,
        Hint = 10,
        Hover = 23,
    };

    static Color fromCode(Code code);

    /// "#rrggbb", as a style sheet wants it.
    QString hex() const { return name(); }

private:
    using QColor::QColor;
};

} // namespace zelt
