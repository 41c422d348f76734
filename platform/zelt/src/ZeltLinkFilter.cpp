/*
 * Shows a tree of filter rows with check boxes and gives the codes of the checked ones. addGroup()
 * turns a group and its nested children into rows that carry their code as user data. After
 * show(), getSelectedCodes() reads the state back from the tree, not from the stored groups.
 */
#include <zelt/ZeltLinkFilter.h>

#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QTreeWidget>

namespace zelt {
namespace {

void addRow(QTreeWidgetItem* parent, const ZeltFilterItem& item)
{
    auto* row = new QTreeWidgetItem(parent, {QString::fromStdWString(item.filterName)});
    row->setData(0, Qt::UserRole, QString::fromStdWString(item.filterCode));
    row->setToolTip(0, QString::fromStdWString(item.category + L" " + item.filterCode).toHtmlEscaped());
    row->setFlags(row->flags() | Qt::ItemIsAutoTristate);
    // Set before the children are added, because on an auto-tristate row it would overwrite
    // theirs. Once a row has children, its state is worked out from them, so item.checked matters
    // only for a row without any.
    row->setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
    for (const ZeltFilterItem& child : item.children)
        addRow(row, child);
}

} // namespace

ZeltLinkFilter::ZeltLinkFilter(const std::wstring& title, const std::wstring& message)
    : m_tree(new QTreeWidget(&m_content))
{
    // Rows keep the height they are first laid out with, so the style sheet has to reach the tree before they do.
    m_tree->ensurePolished();
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setAccessibleName(QString::fromStdWString(message));

    auto* layout = new QVBoxLayout(&m_content);
    layout->setContentsMargins(16, 14, 16, 4);
    layout->addWidget(createLabel(QString::fromStdWString(message), &m_content, LabelRole::Heading));
    layout->addWidget(m_tree, 1);
    m_content.setFixedSize(420, 420);

    m_pallet.header()->setTitle(title);
    m_pallet.header()->addButton({L"关闭", L"关闭", L":/images/Close"});
    m_pallet.footer()->setButtons({L"确定", L"取消"});
    m_pallet.setWantBorder(true);
    m_pallet.setQtContent(&m_content);
}

void ZeltLinkFilter::addGroup(ZeltFilterItem group)
{
    // emplace_back() returns the stored group, so the rows are built from it and not from the
    // moved-out parameter.
    addRow(m_tree->invisibleRootItem(), m_groups.emplace_back(std::move(group)));
    m_tree->expandAll();
}

ZeltLinkFilter::Result ZeltLinkFilter::show()
{
    m_pallet.show();
    return m_pallet.footer()->pressedButton() == 0 ? Result::Confirmed : Result::Cancelled;
}

std::vector<std::wstring> ZeltLinkFilter::getSelectedCodes() const
{
    std::vector<std::wstring> codes;
    // Starts as false without groups, so that an empty tree does not count as everything checked.
    bool everyRowChecked = !m_groups.empty();
    for (QTreeWidgetItemIterator row(m_tree); *row; ++row) {
        const QString code = (*row)->data(0, Qt::UserRole).toString();
        // A partly checked parent counts as unchecked and gives no code. Take a group "g" with
        // rows "a" and "b": with only "a" checked the result is "a"; with both it is "all", "g",
        // "a", "b". A checked row without a code adds nothing but does not prevent "all".
        if ((*row)->checkState(0) != Qt::Checked)
            everyRowChecked = false;
        else if (!code.isEmpty())
            codes.push_back(code.toStdWString());
    }
    if (everyRowChecked)
        codes.insert(codes.begin(), L"all");
    return codes;
}

} // namespace zelt
