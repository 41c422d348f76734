#include "Dialog/WorkUnit/WorkunitDialogSubitem.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace vesk {
namespace {

constexpr char LinkRowText[] = " ";
constexpr QSize LinkRowSize{250, 28};
constexpr int LinkIndent = 60;

} // namespace

void RoxComboBox::showPopup()
{
    m_popupHidden = false;
    QComboBox::showPopup();
}

void RoxComboBox::hidePopup()
{
    m_popupHidden = true;
    QComboBox::hidePopup();
}

ComboBoxLineEdit::ComboBoxLineEdit(RoxComboBox* combo)
    : QLineEdit(combo)
    , m_combo(combo)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, &ComboBoxLineEdit::onTextChanged);
}

void ComboBoxLineEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const bool opens = m_openOnNextClick && m_combo->IsPopupHidden();
        m_openOnNextClick = !opens;
        opens ? m_combo->showPopup() : m_combo->hidePopup();
    }
    QLineEdit::mousePressEvent(event);
}

void SubItemComboboxItem::CreateSubItem(const IdNameInfo& subItem)
{
    m_subItem = subItem;
    if (subItem.name == "总图")
        setToolTip("该子项下的工作单元支持布置各单体在项目中的原点坐标");
}

void SubItemComboboxItem::CreateHyperLink(const std::string& planUrl)
{
    m_planUrl = planUrl;
    m_hyperButton = new QPushButton("前往子项策划  ", this);
    m_hyperButton->setStyleSheet("background-color:transparent; border: transparent;font-size:12px;color:#5291de");
    connect(m_hyperButton, &QPushButton::clicked, this, &SubItemComboboxItem::OnHyperButtonClicked);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setLineWidth(2);
    separator->setStyleSheet("border-left:0px solid transparent; border-top: 1px solid #868686;        "
                             "border-right:0px solid transparent;border-bottom:0px solid transparent;");

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addSpacing(LinkIndent);
    buttonRow->addWidget(m_hyperButton, 0, Qt::AlignRight | Qt::AlignTop);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(1);
    column->addWidget(separator, 0, Qt::AlignTop);
    column->addLayout(buttonRow);
}

void SubItemComboboxItem::OnHyperButtonClicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(m_planUrl), QUrl::TolerantMode));
}

SubItemPicker::SubItemPicker(QWidget* parent)
    : RoxComboBox(parent)
    , m_subItemWidget(new QListWidget(this))
{
    setLineEdit(new ComboBoxLineEdit(this));
    setInsertPolicy(NoInsert);
    setModel(m_subItemWidget->model());
    setView(m_subItemWidget);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_subItemWidget, &QListWidget::pressed, this,
            [this](const QModelIndex& index) { OnSubItemclicked(index.row()); });
    connect(this, qOverload<int>(&QComboBox::activated), this, &SubItemPicker::OnSubItemclicked);
    connect(this, &QComboBox::currentTextChanged, this, &SubItemPicker::OnSubItemTextChanged);
}

void SubItemPicker::Fill(const std::vector<IdNameInfo>& subItems, const std::string& planUrl)
{
    for (auto subItem = subItems.rbegin(); subItem != subItems.rend(); ++subItem) {
        auto* row = new SubItemComboboxItem(this);
        row->CreateSubItem(*subItem);
        AddRow(QString::fromStdString(subItem->name), row);
    }

    auto* link = new SubItemComboboxItem(this);
    link->CreateHyperLink(planUrl);
    AddRow(LinkRowText, link);
    m_subItemWidget->item(count() - 1)->setSizeHint(LinkRowSize);
}

void SubItemPicker::StartWithHint(const QString& hint)
{
    m_hint = hint;
    ShowChosen();
}

void SubItemPicker::StartWith(const std::string& id)
{
    m_chosenId = id;
    for (int row = 0; row < count(); ++row) {
        if (!RowAt(row)->IsLink() && RowAt(row)->GetSubItem().id == id)
            m_chosenRow = row;
    }
    ShowChosen();
    m_subItemWidget->item(count() - 1)->setSelected(true);
}

void SubItemPicker::StartWithFirstRow()
{
    OnSubItemclicked(0);
    setEditable(false);
}

void SubItemPicker::LockTo(const std::vector<IdNameInfo>& subItems, const std::string& id)
{
    m_chosenId = id;
    const auto subItem =
        std::find_if(subItems.begin(), subItems.end(), [&](const IdNameInfo& item) { return item.id == id; });
    if (subItem != subItems.end())
        lineEdit()->setPlaceholderText(QString::fromStdString(subItem->name));
}

void SubItemPicker::AddRow(const QString& text, SubItemComboboxItem* widget)
{
    m_subItemWidget->addItem(text);
    m_subItemWidget->setItemWidget(m_subItemWidget->item(count() - 1), widget);
}

const SubItemComboboxItem* SubItemPicker::RowAt(int row) const
{
    QListWidgetItem* item = m_subItemWidget->item(row);
    return item ? static_cast<const SubItemComboboxItem*>(m_subItemWidget->itemWidget(item)) : nullptr;
}

void SubItemPicker::OnSubItemclicked(int row)
{
    const SubItemComboboxItem* widget = RowAt(row);
    if (!widget || widget->IsLink())
        return;
    m_chosenRow = row;
    if (!widget->GetSubItem().id.empty())
        m_chosenId = widget->GetSubItem().id;
    ShowChosen();
    emit subItemChosen();
}

void SubItemPicker::OnSubItemTextChanged(const QString& text)
{
    if (text == LinkRowText && currentIndex() != m_chosenRow)
        ShowChosen();
}

void SubItemPicker::ShowChosen()
{
    const bool showsHint = m_chosenRow < 0 && !m_hint.isEmpty();
    setCurrentIndex(m_chosenRow);
    if (showsHint)
        setEditText(m_hint);
    setStyleSheet(showsHint ? "QComboBox { color:#868686 }" : "");
}

} // namespace vesk
