/*
 * Edits link object styles in a table with one row for each record of the holder. InitHeader sets
 * up the columns first, then AddRow fills the first cell with the name and the others with editor
 * widgets. The editors keep references to the record's fields, so the holder must outlive the
 * dialog and must not move its records meanwhile. The OK and Cancel buttons merely set the
 * dialog's result.
 */
#include "Dialog/Link/LinkYELObjectStyleDialog.h"
#include "ui_LinkYELObjectStyleDialog.h"

#include "Dialog/Link/LinkYELObjectTableHeadView.h"
#include "VeskTranslate.h"

#include <tund/IGraphicsStyle.h>
#include <vesk/LineTypeDlg.h>
#include <vesk/VeskDocObjectStyleBase.h>

#include <QColorDialog>
#include <QStyledItemDelegate>

using namespace VeskDocObjectStyleBase;
using vesk::QTr;

namespace {

constexpr int HeaderHeight = 50;
constexpr int RowHeight = 35;
constexpr int ColumnWidth = 94;
// WidthOf in LinkYELObjectTableHeadView repeats this index and the width below. Change them
// together, or the painted captions no longer line up with the columns.
constexpr int LineTypeColumn = 3;
constexpr int LineTypeColumnWidth = 140;
constexpr int WidestLine = 12;

// The name has the form "#rrggbb", so pure red gives "background-color:#ff0000". Transparency is
// not shown.
void ShowColor(QPushButton& button, const tund::Color& color)
{
    button.setStyleSheet(QString("background-color:%1").arg(ConvertTundColor2QColor(color).name()));
}

} // namespace

LinkYELObjectStyleDialog::LinkYELObjectStyleDialog(vesk::IVeskLinkObjectStyleData& holder)
    : m_ui(std::make_unique<Ui::LinkYELObjectStyleDialog>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    InitHeader();
    for (vesk::VeskLinkObjectStyleData& record : holder.GetVeskLinkObjectStyleData())
        AddRow(record);

    connect(m_ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
LinkYELObjectStyleDialog::~LinkYELObjectStyleDialog() = default;

// The first text of a group is its title and the rest are its columns; a group with one text is a
// column itself. That makes 1 + 4 + 2 + 2 = 9 columns, which must match the name and the eight
// editors in AddRow.
void LinkYELObjectStyleDialog::InitHeader()
{
    const std::vector<QStringList> groups = {
        {QTr(L"链接对象")},
        {QTr(L"投影线"), QTr(L"线宽"), QTr(L"线颜色"), QTr(L"线型"), QTr(L"着色")},
        {QTr(L"表面填充"), QTr(L"填充颜色"), QTr(L"填充图案")},
        {QTr(L"截面填充"), QTr(L"填充颜色"), QTr(L"填充图案")},
    };

    QTableWidget* table = m_ui->tableWidget;
    auto* header = new LinkYELObjectTableHeadView(Qt::Horizontal, table);
    // SetHeight feeds the layout of the painted cells and setFixedHeight sizes the widget, so both
    // need the same value.
    header->SetHeight(HeaderHeight);
    header->setFixedHeight(HeaderHeight);
    header->setSectionsClickable(true);
    QStringList captions;
    for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
        const QStringList& texts = groups[group];
        for (int entry = 0; entry < texts.size(); ++entry)
            header->SetText(group, entry, texts[entry]);
        // Leaves out the title of a group that has columns: from the five texts of the second
        // group, four become captions.
        captions += texts.mid(texts.size() == 1 ? 0 : 1);
    }
    table->setHorizontalHeader(header);
    // The header's constructor chose Stretch, under which the header sizes the columns itself.
    // Fixed lets the widths set below take effect.
    header->setSectionResizeMode(QHeaderView::Fixed);

    // The header paints its own captions. The model's are for screen readers.
    table->setColumnCount(captions.size());
    // The labels go to existing columns, so the column count has to be set before.
    table->setHorizontalHeaderLabels(captions);
    for (int column = 0; column < captions.size(); ++column) {
        table->model()->setHeaderData(column, Qt::Horizontal, captions[column], Qt::AccessibleDescriptionRole);
        table->setColumnWidth(column, column == LineTypeColumn ? LineTypeColumnWidth : ColumnWidth);
    }
}

void LinkYELObjectStyleDialog::AddRow(vesk::VeskLinkObjectStyleData& record)
{
    QTableWidget* table = m_ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    // The visible number starts at 1 and this description at 0: the first row shows "1" and is
    // described as "0".
    table->model()->setHeaderData(row, Qt::Vertical, QString::number(row), Qt::AccessibleDescriptionRole);
    table->setItem(row, 0, new QTableWidgetItem(QString::fromStdWString(record.Name)));

    int column = 1;
    // The order of the editors is the order of the captions from InitHeader, starting at column 1.
    // The table takes ownership of the widgets in setCellWidget.
    for (QWidget* editor : {
             CreateLineWidthEditor(record.ProjectionLineWidth),
             CreateColorEditor(record.ProjectionLineColor),
             CreateLineTypeEditor(record.ProjectionLineType),
             CreateColorEditor(record.Color, &record.SecondaryColor),
             CreateColorEditor(record.ProjectionFaceHatchColor),
             CreatePatternEditor(record.ProjectionFaceHatchPattern),
             CreateColorEditor(record.SectionFaceHatchColor),
             CreatePatternEditor(record.SectionFaceHatchPattern),
         })
        table->setCellWidget(row, column++, editor);
    table->setRowHeight(row, RowHeight);
}

// Entry 0 stands for width 1, so width 5 selects index 4 and picking index 11 stores 12. For a
// width outside 1 to 12 indexOf gives -1: nothing is selected, and the value stays until the user
// picks one.
QWidget* LinkYELObjectStyleDialog::CreateLineWidthEditor(int& width)
{
    QStringList entries;
    for (int number = 1; number <= WidestLine; ++number)
        entries << QString::number(number);
    return CreateList(entries, entries.indexOf(QString::number(width)), [&width](int index) { width = index + 1; });
}

// The field is read again on each press, so the picker starts from the latest color. A twin, if
// given, receives the same color, but not before the user has chosen one.
QWidget* LinkYELObjectStyleDialog::CreateColorEditor(tund::Color& color, tund::Color* twin)
{
    QPushButton* button = CreateButton();
    ShowColor(*button, color);
    connect(button, &QPushButton::pressed, this, [this, button, &color, twin] {
        const QColor chosen = QColorDialog::getColor(ConvertTundColor2QColor(color), this, QTr(L"选择颜色"));
        // A cancelled color dialog returns an invalid color; the field, the twin and the button
        // then stay as they are.
        if (!chosen.isValid())
            return;
        color = ConvertQColor2TundColor(chosen);
        if (twin)
            *twin = color;
        ShowColor(*button, color);
    });
    return button;
}

// The button's text shows the current line type. It changes together with the field, and only when
// the picker is accepted.
QWidget* LinkYELObjectStyleDialog::CreateLineTypeEditor(std::wstring& lineType)
{
    QPushButton* button = CreateButton();
    button->setText(QString::fromStdWString(lineType));
    connect(button, &QPushButton::clicked, this, [this, button, &lineType] {
        LineTypeDlg picker(QString::fromStdWString(lineType), this);
        if (picker.exec() != QDialog::Accepted)
            return;
        button->setText(picker.GetSelectLineTypeName());
        lineType = picker.GetSelectLineTypeName().toStdWString();
    });
    return button;
}

// Entry 0 means no pattern, so names[0] is at index 1. An unknown name also shows entry 0, but the
// field keeps its text until the user picks an entry. The list shows the translated caption, while
// the untranslated NoHatchPattern is stored. The lambda copies the names because it outlives this
// call.
QWidget* LinkYELObjectStyleDialog::CreatePatternEditor(std::wstring& pattern)
{
    const std::vector<std::wstring> names = tund::GetFillPatternNames();
    QStringList entries{QTr(vesk::NoHatchPattern)};
    for (const std::wstring& name : names)
        entries << QString::fromStdWString(name);
    return CreateList(entries, std::max(entries.indexOf(QString::fromStdWString(pattern)), 0),
                      [&pattern, names](int index) { pattern = index == 0 ? vesk::NoHatchPattern : names[index - 1]; });
}

QComboBox* LinkYELObjectStyleDialog::CreateList(const QStringList& entries, int current,
                                                const std::function<void(int)>& onChosen)
{
    auto* list = new VeskDocNoWheelCombobox(m_ui->tableWidget);
    list->addItems(entries);
    // Filling and selecting come before the connect below, so building the list does not call
    // onChosen and write to the record.
    list->setCurrentIndex(current);
    // The combo box's default delegate ignores item rules in a style sheet; with this one the
    // minimum height below takes effect.
    list->setItemDelegate(new QStyledItemDelegate(list));
    list->setStyleSheet("QComboBox QAbstractItemView::item{ min-height: 30px; }");
    connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, onChosen);
    return list;
}

QPushButton* LinkYELObjectStyleDialog::CreateButton()
{
    auto* button = new QPushButton(m_ui->tableWidget);
    // A push button in a QDialog is an auto-default button, so without this the Enter key could
    // press a cell's button.
    button->setAutoDefault(false);
    return button;
}
