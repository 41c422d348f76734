#pragma once

#include <QFrame>

namespace zelt {

/// A notice that floats for a few seconds at the top of the middle of a window, where it covers no
/// control. It is a window itself, so that it also stands above the window's tool windows.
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
