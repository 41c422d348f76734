/*
 * Builds a form dialog from labelled fields, shows it and gives back what was entered. The add
 * methods register an item with its field, a function that reads the field, and an error label.
 * exec() shows the pallet, OnConfirm() decides whether a pressed button may go through, and
 * submitDatas() then collects the values by label.
 */
#include <zelt/ZeltFormPallet.h>

#include <zelt/Labels.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace zelt {
namespace {

// Index in the list given to the footer's setButtons(), where the submit button comes first.
constexpr int SubmitButton = 0;

} // namespace

ZeltFormPallet::ZeltFormPallet(const std::wstring& caption, int height, const std::wstring& submitName)
    : m_layout(new QFormLayout(&m_content))
{
    m_layout->setContentsMargins(24, 20, 24, 4);
    m_layout->setHorizontalSpacing(16);
    m_layout->setVerticalSpacing(4);
    m_content.setMinimumSize(500, height);

    m_pallet.header()->setTitle(caption);
    m_pallet.header()->addButton({L"关闭", L"关闭", L":/images/Close"});
    m_pallet.footer()->setButtons({submitName, L"取消"});
    m_pallet.setWantBorder(true);
    m_pallet.setQtContent(&m_content);
    m_pallet.setEventHander(this);
}

void ZeltFormPallet::addLineEditFormItem(const std::wstring& label, const std::wstring& value,
                                         const std::wstring& explanation)
{
    auto* edit = new QLineEdit(QString::fromStdWString(value), &m_content);
    // The function reads the field when it is called, so submitDatas() gets the text as it stands
    // then.
    addItem(
        label, edit, [edit] { return edit->text(); }, explanation);
}

void ZeltFormPallet::addComboBoxFormItem(const std::wstring& label, const std::vector<std::wstring>& items,
                                         int selectedIndex, const std::wstring& explanation)
{
    auto* combo = new QComboBox(&m_content);
    for (const std::wstring& item : items)
        combo->addItem(QString::fromStdWString(item));
    // With -1 nothing is selected and the value is an empty string.
    combo->setCurrentIndex(selectedIndex);
    addItem(
        label, combo, [combo] { return combo->currentText(); }, explanation);
}

void ZeltFormPallet::addItem(const std::wstring& label, QWidget* field, std::function<QString()> value,
                             const std::wstring& explanation)
{
    const QString name = QString::fromStdWString(label);
    QLabel* error = createLabel({}, &m_content, LabelRole::Error);
    field->setAccessibleName(name);
    field->setMinimumHeight(26);
    m_layout->addRow(createLabel(name, &m_content), field);
    // The explanation and the error take rows of their own under the field. The error label stays
    // empty until setItemError() fills it.
    m_layout->addRow(nullptr, createLabel(QString::fromStdWString(explanation), &m_content, LabelRole::Hint));
    m_layout->addRow(nullptr, error);
    m_items.push_back({label, field, std::move(value), error});
}

void ZeltFormPallet::setItemError(const std::wstring& label, const std::wstring& message)
{
    // The label is the item's key. If two items share it, both show the message and the later one
    // gets the focus; an unknown label changes nothing.
    for (const Item& item : m_items) {
        if (item.label == label) {
            item.error->setText(QString::fromStdWString(message));
            item.field->setFocus();
        }
    }
}

ZeltFormPallet::Values ZeltFormPallet::submitDatas() const
{
    Values values;
    // Of two items with the same label, the later one's value remains.
    for (const Item& item : m_items)
        values[item.label] = item.value().toStdWString();
    return values;
}

FormAction ZeltFormPallet::exec()
{
    m_pallet.show();
    return m_pallet.footer()->pressedButton() == SubmitButton ? FormAction::Submit : FormAction::Cancel;
}

bool ZeltFormPallet::OnConfirm()
{
    // Cleared before the check runs, so that messages which the check sets through setItemError()
    // stay visible.
    for (const Item& item : m_items)
        item.error->clear();
    // False only if submit was pressed and a check is set and refuses. Cancel has index 1, so it
    // passes without a check.
    return m_pallet.footer()->pressedButton() != SubmitButton || !m_check || m_check();
}

} // namespace zelt
