/*
 * Lets the user pick one of the line types that tund names, starting at the name passed in. The
 * confirming button or a double click accepts the dialog, and the caller then reads the list's
 * current row through GetSelectLineTypeName.
 */
#include <vesk/LineTypeDlg.h>

#include <tund/IGraphicsStyle.h>

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QListWidget>

LineTypeDlg::LineTypeDlg(const QString& name, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle("选择线型");
    for (const std::wstring& lineType : tund::GetLineTypeNames())
        m_list->addItem(QString::fromStdWString(lineType));
    // A name that is not in the list selects the first row instead.
    m_list->setCurrentItem(m_list->findItems(name, Qt::MatchExactly).value(0, m_list->item(0)));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("确定", QDialogButtonBox::AcceptRole);
    buttons->addButton("取消", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

QString LineTypeDlg::GetSelectLineTypeName() const
{
    // The current row is answered after a rejection too, so the caller has to look at the dialog's
    // result first.
    return m_list->currentItem()->text();
}
