#include "Dialog/VeskSwitchDialog.h"
#include "ui_VeskSwitchDialog.h"

#include <zelt/RiStyleSheetHelper.h>

namespace vesk {

SwitchDialog::SwitchDialog(const Form& form, bool checked, Apply apply, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_ui(tund::MakeOwner<Ui::VeskSwitchDialog>())
    , m_apply(apply)
{
    InitUI(form);
    m_ui->checkBox->setChecked(checked);
}

SwitchDialog::~SwitchDialog() = default;

void SwitchDialog::InitUI(const Form& form)
{
    m_ui->setupUi(this);
    setObjectName(form.name);
    setWindowTitle(form.title);
    setStyleSheet(RiStyleSheetHelper::Instance()->GetCurrentStyleData());

    m_ui->nolt_title->setText(form.title);
    m_ui->nolt_title->attachTo(this);
    m_ui->checkBox->setObjectName(form.checkBoxName);
    m_ui->checkBox->setText(form.checkBoxText);
    m_ui->label->setText(form.hint);

    connect(m_ui->pushButton_Ok, &QPushButton::clicked, this, &SwitchDialog::OKButtonPushed);
    connect(m_ui->pushButton_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SwitchDialog::OKButtonPushed()
{
    m_apply(m_ui->checkBox->isChecked());
    accept();
}

} // namespace vesk
