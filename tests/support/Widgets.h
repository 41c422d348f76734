#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace support {

/// The visible button with this text or, for one without a text, this tool tip. Null when there is none.
QAbstractButton* FindButton(const QWidget& window, const QString& text);

/// Clicks that button. False when there is none or it is disabled.
[[nodiscard]] bool Press(const QWidget& window, const QString& text);

/// Types the text into the line edit of that object name, or steps to it in such a combo box. False when
/// that cannot be done.
[[nodiscard]] bool Enter(const QWidget& window, const QString& fieldName, const QString& text);

/// All that a person can read in the window, its title first, one text a line.
QString VisibleText(const QWidget& window);

/// Writes a picture of the window to NAME.png in the folder that VESK_SCREENSHOTS names, if it is set.
void Screenshot(QWidget& window, const QString& name);

} // namespace support
