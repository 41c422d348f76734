/*
 * Converts Qt colours to tund's, leaving out alpha, and provides a combo box that the wheel does
 * not change.
 */
#include <vesk/VeskDocObjectStyleBase.h>

#include <QWheelEvent>

tund::Color VeskDocObjectStyleBase::ConvertQColor2TundColor(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

void VeskDocNoWheelCombobox::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent, so a surrounding scroll area can still scroll.
    event->ignore();
}
