#include "Dialog/VeskLoginStyle.h"

#include <QLineEdit>
#include <QStyle>

namespace vesk {
namespace {

constexpr char LoginStyleSheet[] = R"(
    QDialog { background: white; border: 1px solid rgb(22, 155, 213); }
    QLabel, QCheckBox { background: transparent; color: #333333; }
    QLineEdit { background: white; color: #333333; border: 1px solid #76797C; }
    QLineEdit[text=""] { color: #999999; }
    QLineEdit:hover, QLineEdit:focus { border-color: #56A5E4; }
    QLineEdit:disabled { background: #F2F2F2; color: #B5B5B5; border-color: #B5B5B5; }
    QPushButton { border: none; min-width: 0; padding: 0; }
    #pushButton_Ok { background: #169BD5; color: #F0F0F0; }
    #pushButton_Ok:hover { background: #1491C8; }
    #pushButton_Ok:pressed { background: #138ABD; }
    #pushButton_Ok:disabled { background: #84C7E4; }
    #pushButton_close { background: transparent; border-radius: 0; }
    #pushButton_close:hover, #pushButton_close:pressed { background: #E81123; }
)";

} // namespace

void ApplyLoginStyle(QWidget& dialog)
{
    dialog.setStyleSheet(LoginStyleSheet);

    // A style sheet gives the placeholder the colour of the text, so an empty field has a rule of its own.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        QObject::connect(field, &QLineEdit::textChanged, field, [field] { field->style()->polish(field); });
}

} // namespace vesk
