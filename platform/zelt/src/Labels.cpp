/*
 * Creates labels that carry their role's name as a dynamic property and show markup as typed.
 */
#include <zelt/Labels.h>

#include <QLabel>
#include <QVariant>

namespace zelt {

QLabel* createLabel(const QString& text, QWidget* parent, LabelRole role)
{
    // Indexed by the value of LabelRole, so the order here must follow the enumerators.
    const char* const roleNames[] = {"normal", "hint", "error", "heading", "title"};

    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setProperty("role", roleNames[static_cast<int>(role)]);
    return label;
}

} // namespace zelt
