#pragma once

#include <QWidget>

// The look that the login and the re-login dialog share. It follows the theme in which they open.
namespace vesk {

inline constexpr Qt::WindowFlags LoginWindowFlags =
    Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;

void ApplyLoginStyle(QWidget& dialog);

} // namespace vesk
