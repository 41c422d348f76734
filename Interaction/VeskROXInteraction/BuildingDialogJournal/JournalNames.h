#pragma once

#include <QEvent>

#include <string>

/// The words in which a journal holds the mouse events of a building row.
namespace vesk::journal {

inline constexpr wchar_t ButtonType[] = L"ButtonType";
inline constexpr wchar_t MousePosX[] = L"MousePosX";
inline constexpr wchar_t MousePosY[] = L"MousePosY";

inline constexpr wchar_t MouseEnter[] = L"MouseEnter";
inline constexpr wchar_t MouseLeave[] = L"MouseLeave";

inline constexpr std::pair<const wchar_t*, QEvent::Type> MouseEvents[] = {
    {MouseEnter, QEvent::Enter},
    {MouseLeave, QEvent::Leave},
    {L"MousePress", QEvent::MouseButtonPress},
    {L"MouseRelease", QEvent::MouseButtonRelease},
};

/// Every other button counts as the left one.
inline constexpr wchar_t LeftButton[] = L"Left";
inline constexpr std::pair<const wchar_t*, Qt::MouseButton> OtherButtons[] = {
    {L"Right", Qt::RightButton},
    {L"Middle", Qt::MiddleButton},
    {L"No", Qt::NoButton},
};

} // namespace vesk::journal
