#include "Dialog/VeskLoginStyle.h"

#include <zelt/BaseUtil.h>
#include <zelt/Color.h>

#include <QLineEdit>
#include <QStyle>

namespace vesk {
namespace {

using zelt::Color;

// The blue of the brand and of the button stays in both themes; the rest follows the theme.
constexpr char LoginStyleSheet[] = R"(
    QDialog { background: $surface; border: 1px solid rgb(22, 155, 213); }
    QLabel, QCheckBox { background: transparent; color: $text; }
    QLineEdit { background: $surface; color: $text; border: 1px solid $border; }
    QLineEdit[text=""] { color: $hint; }
    QLineEdit:hover, QLineEdit:focus { border-color: #56A5E4; }
    QLineEdit:disabled { background: $inactiveField; color: $disabled; border-color: $disabled; }
    QPushButton { border: none; min-width: 0; padding: 0; }
    #pushButton_Ok { background: #169BD5; color: #F0F0F0; }
    #pushButton_Ok:hover { background: #1491C8; }
    #pushButton_Ok:pressed { background: #138ABD; }
    #pushButton_Ok:disabled { background: #84C7E4; }
    #pushButton_close { background: transparent; border-radius: 0; }
    #pushButton_close:hover, #pushButton_close:pressed { background: #E81123; }
)";

QString ColouredSheet()
{
    const bool dark = zelt::BaseUtil::currentTheme() == zelt::ETheme::Dark;
    const auto hex = [](Color::Code code) { return Color::fromCode(code).hex(); };
    const std::pair<const char*, QString> colours[] = {
        {"$surface", dark ? hex(Color::Surface) : "white"},
        {"$text", dark ? hex(Color::Text) : "#333333"},
        {"$border", dark ? hex(Color::Disabled) : "#76797C"},
        {"$hint", dark ? hex(Color::Hint) : "#999999"},
        {"$inactiveField", dark ? hex(Color::Window) : "#F2F2F2"},
        {"$disabled", dark ? hex(Color::Disabled) : "#B5B5B5"},
    };
    QString sheet = LoginStyleSheet;
    for (const auto& [placeholder, colour] : colours)
        sheet.replace(placeholder, colour);
    return sheet;
}

} // namespace

void ApplyLoginStyle(QWidget& dialog)
{
    dialog.setStyleSheet(ColouredSheet());

    // A style sheet gives the placeholder the colour of the text, so an empty field has a rule of its own.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->style()->polish(field); });
}

} // namespace vesk
