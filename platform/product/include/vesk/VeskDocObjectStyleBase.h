#pragma once

#include <tund/Color.h>

#include <QComboBox>

// What the product's style tables share.

namespace VeskDocObjectStyleBase {

inline QColor ConvertTundColor2QColor(const tund::Color& color)
{
    return {color.red, color.green, color.blue};
}

tund::Color ConvertQColor2TundColor(const QColor& color);

} // namespace VeskDocObjectStyleBase

/// Leaves the mouse wheel to the table that it stands in, so that scrolling never changes a value.
class VeskDocNoWheelCombobox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
