#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zelt {

/// The looks that the style sheet has for a label.
enum class LabelRole { Normal, Hint, Error, Heading, Title };

/// A label that never reads its text as markup, so that it can show names that came from outside.
QLabel* createLabel(const QString& text, QWidget* parent, LabelRole role = LabelRole::Normal);

} // namespace zelt
