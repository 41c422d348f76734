#pragma once

#include <QFrame>

namespace zelt {

/// A notice that floats at the top of a window for a few seconds. It is a window itself, so that
/// it also covers the window's tool windows.
class Toast : public QFrame
{
    Q_OBJECT

public:
    static void popup(QWidget* window, const std::wstring& icon, const QString& text);

private:
    Toast(QWidget* window, const std::wstring& icon, const QString& text);

    static void stack(QWidget* window);
};

} // namespace zelt
