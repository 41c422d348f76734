/*
 * Builds an input dialog out of Qt fields and runs a change when it is confirmed. The Add methods
 * create a row each and return a function that reads the field at the moment of the call. Run
 * stores the change and shows the dialog, whose buttons come back through OnConfirm; a reason
 * given by the change appears in the form, which then stays open for another try.
 */
#include "Form.h"

#include <zelt/Labels.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace host {
namespace {

QDoubleSpinBox* CreateNumberField(const QString& name, double value, const QString& unit, int decimals = 0)
{
    constexpr double Limit = 10'000'000;
    auto* field = new QDoubleSpinBox;
    field->setObjectName(name);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setDecimals(decimals);
    field->setRange(-Limit, Limit);
    field->setSuffix(unit);
    // Decimals and range have to be set first: setValue rounds and clamps to them, and the default
    // maximum of 99.99 would cut 3600 down.
    field->setValue(value);
    return field;
}

} // namespace

Form::Form(const std::wstring& title)
    : m_layout(new QFormLayout(this))
    , m_objection(zelt::createLabel({}, this, zelt::LabelRole::Error))
{
    setMinimumWidth(340);
    m_layout->setContentsMargins(16, 16, 16, 0);
    m_layout->setSpacing(10);
    m_objection->setWordWrap(true);

    m_pallet.header()->setTitle(title);
    m_pallet.header()->setCloseButtonVisible(true);
    m_pallet.footer()->setButtons({L"确定", L"取消"});
    m_pallet.setQtContent(this);
    m_pallet.setEventHander(this);
}

Form::Field<std::wstring> Form::AddText(const QString& label, const std::wstring& text)
{
    auto* field = new QLineEdit(QString::fromStdWString(text));
    field->setObjectName(label);
    field->selectAll();
    m_layout->addRow(label, field);
    // Trimmed, so a name of nothing but spaces comes back empty and is refused by CheckName. The
    // reader holds a bare pointer to the widget and must not be called once the form is gone.
    return [field] { return field->text().trimmed().toStdWString(); };
}

Form::Field<double> Form::AddNumber(const QString& label, double value, const QString& unit, int decimals)
{
    QDoubleSpinBox* field = CreateNumberField(label, value, unit, decimals);
    m_layout->addRow(label, field);
    // The field rounds what it shows: 3600.4 without decimals appears as 3600. If that stays
    // untouched, the exact value is given back instead of the rounded one.
    return [field, value, shown = field->value()] { return field->value() == shown ? value : field->value(); };
}

Form::Field<tund::Vector3d> Form::AddVector(const QString& label, const tund::Vector3d& value)
{
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& axis, double length) {
        QDoubleSpinBox* field = CreateNumberField(label + ' ' + axis, length, " mm");
        row->addWidget(zelt::createLabel(axis, this, zelt::LabelRole::Hint));
        row->addWidget(field, 1);
        return field;
    };
    const QDoubleSpinBox* x = add("X", value.x);
    const QDoubleSpinBox* y = add("Y", value.y);
    const QDoubleSpinBox* z = add("Z", value.z);
    m_layout->addRow(label, row);
    return [x, y, z] { return tund::Vector3d{x->value(), y->value(), z->value()}; };
}

Form::Field<int> Form::AddChoice(const QString& label, const QStringList& choices, int chosen)
{
    auto* field = new QComboBox;
    field->setObjectName(label);
    field->addItems(choices);
    field->setCurrentIndex(chosen);
    m_layout->addRow(label, field);
    return [field] { return field->currentIndex(); };
}

void Form::Run(std::function<std::wstring()> apply)
{
    m_apply = std::move(apply);
    // Added last, so the message stands under the fields; the other rows have to be added before
    // Run.
    m_layout->addRow(m_objection);
    m_pallet.show();
}

bool Form::OnConfirm()
{
    // Button 0 is the first in the footer's list, the confirming one; with another, the change is
    // not made.
    if (m_pallet.footer()->pressedButton() != 0)
        return true;
    const std::wstring objection = m_apply();
    m_objection->setText(QString::fromStdWString(objection));
    return objection.empty();
}

} // namespace host
