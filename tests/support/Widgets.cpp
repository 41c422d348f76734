/*
 * Finds, works and reads widgets by what a person sees on them. Buttons are searched and text is
 * gathered with the same visibility test and the same label clean-up, so a label that VisibleText
 * prints is one that Press can find. Failure is told by the return value.
 */
#include "Widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace support {
namespace {

/// The button's text without the ampersands that mark a shortcut.
QString LabelOf(const QAbstractButton& button)
{
    // Each ampersand gives way to the character after it: "&Save && Close" becomes "Save & Close".
    return button.text().replace(QRegularExpression("&(.)"), "\\1");
}

// Depth first: the cells of a row up to the first invalid index, then the rows below its first
// column, where models keep children by convention.
QStringList TextsOf(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex first = model.index(row, 0, parent);
        for (QModelIndex cell = first; cell.isValid(); cell = model.index(row, cell.column() + 1, parent))
            texts << cell.data().toString();
        if (model.hasChildren(first))
            texts << TextsOf(model, first);
    }
    return texts;
}

QStringList TextsOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return {label->text()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return {LabelOf(*button)};
    // A password field yields its mask characters here, not what was typed.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return {field->displayText()};
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return {combo->currentText()};
    if (const auto* editor = qobject_cast<const QTextEdit*>(widget))
        return {editor->toPlainText()};
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(widget))
        return {editor->toPlainText()};
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model())
        return TextsOf(*view->model(), view->rootIndex());
    return {};
}

bool IsShownIn(const QWidget* widget, const QWidget& window)
{
    // The first test leaves out dialogs that are children of the window. The second also holds for
    // a window that is not shown itself, as it asks only about the widgets in between.
    return widget->window() == window.window() && widget->isVisibleTo(&window);
}

} // namespace

QAbstractButton* FindButton(const QWidget& window, const QString& text)
{
    QAbstractButton* byToolTip = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!IsShownIn(button, window))
            continue;
        if (LabelOf(*button) == text)
            return button;
        // Only a fallback: the search goes on, as a later button whose label matches wins over
        // this one.
        if (!byToolTip && button->toolTip() == text)
            byToolTip = button;
    }
    return byToolTip;
}

bool Press(const QWidget& window, const QString& text)
{
    QAbstractButton* button = FindButton(window, text);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool Enter(const QWidget& window, const QString& fieldName, const QString& text)
{
    if (auto* edit = window.findChild<QLineEdit*>(fieldName)) {
        edit->selectAll();
        edit->insert(text);
        // A validator or a length limit can refuse or shorten the text, so the result is compared.
        return edit->text() == text;
    }
    auto* combo = window.findChild<QComboBox*>(fieldName);
    // From entry 1 to entry 3 this presses Down twice. A text that is not in the list has index
    // -1, and the bound of count() steps ends the loop.
    for (int step = 0; combo && step < combo->count() && combo->currentText() != text; ++step)
        QTest::keyClick(combo, combo->findText(text) > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    return combo && combo->currentText() == text;
}

QString VisibleText(const QWidget& window)
{
    QStringList texts = QStringList(window.windowTitle()) + TextsOf(&window);
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (IsShownIn(widget, window))
            texts << TextsOf(widget);
    }
    // Drops the empty texts, which would leave blank lines.
    texts.removeAll({});
    return texts.join('\n');
}

void Screenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window.grab().save(folder + "/" + name + ".png");
}

} // namespace support
