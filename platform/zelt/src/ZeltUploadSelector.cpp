/*
 * Asks which views go along with a new version and for a note on it. addGroup() adds a group row
 * with its views beneath and keeps a ZeltModelViewGroup for it. After show(), checkedModelViews()
 * of a group and getVersionAnnotation() read the answers from the widgets.
 */
#include <zelt/ZeltUploadSelector.h>

#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace zelt {

std::vector<std::int64_t> ZeltModelViewGroup::checkedModelViews() const
{
    std::vector<std::int64_t> ids;
    // Looks at the rows directly under the group. With views 11 and 13 checked and 12 not, the
    // result is 11, 13, in the order in which they were added.
    for (int index = 0; index < m_item->childCount(); ++index) {
        if (const QTreeWidgetItem* view = m_item->child(index); view->checkState(0) == Qt::Checked)
            ids.push_back(view->data(0, Qt::UserRole).toLongLong());
    }
    return ids;
}

ZeltUploadSelector::ZeltUploadSelector(const std::wstring& title, const std::wstring& message)
    : m_tree(new QTreeWidget(&m_content))
    , m_note(new QPlainTextEdit(&m_content))
{
    QLabel* messageLabel = createLabel(QString::fromStdWString(message), &m_content, LabelRole::Heading);
    messageLabel->setWordWrap(true);
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName("视图");
    m_note->setFixedHeight(64);
    // Tab moves on to the next widget instead of writing a tab into the note.
    m_note->setTabChangesFocus(true);
    m_note->setAccessibleName("版本说明");

    auto* layout = new QVBoxLayout(&m_content);
    layout->setContentsMargins(16, 14, 16, 4);
    layout->addWidget(messageLabel);
    layout->addWidget(createLabel("勾选的视图将随此版本提交，供其他工作单元参照", &m_content, LabelRole::Hint));
    layout->addWidget(m_tree, 1);
    layout->addWidget(createLabel("版本说明", &m_content));
    layout->addWidget(m_note);
    m_content.setFixedSize(420, 420);

    m_pallet.header()->setTitle(title);
    m_pallet.header()->addButton({L"关闭", L"关闭", L":/images/Close"});
    m_pallet.footer()->setButtons({L"提交", L"取消"});
    m_pallet.setWantBorder(true);
    m_pallet.setQtContent(&m_content);
}

void ZeltUploadSelector::addGroup(const std::wstring& name, const std::vector<ModelViewEntry>& views)
{
    auto* group = new QTreeWidgetItem(m_tree, {QString::fromStdWString(name)});
    group->setFlags(group->flags() | Qt::ItemIsAutoTristate);
    // Gives the group a check box even if it has no views. With views, its state follows theirs,
    // and checking it checks them all.
    group->setCheckState(0, Qt::Unchecked);
    for (const ModelViewEntry& view : views) {
        auto* item = new QTreeWidgetItem(group, {QString::fromStdWString(view.name)});
        // QVariant has a constructor for qlonglong, while std::int64_t may be another type of the
        // same size, for which the call would be ambiguous.
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(view.id));
        item->setCheckState(0, view.ticked ? Qt::Checked : Qt::Unchecked);
    }
    group->setExpanded(true);
    // Refers to the row in the tree, so ticks that the user changes later are seen.
    m_groups.emplace_back(*group);
}

std::wstring ZeltUploadSelector::getVersionAnnotation() const
{
    return m_note->toPlainText().toStdWString();
}

ZeltUploadSelector::Result ZeltUploadSelector::show()
{
    m_pallet.show();
    // Index 0 is the submit button; any other value counts as cancelled.
    return m_pallet.footer()->pressedButton() == 0 ? Result::Confirmed : Result::Cancelled;
}

} // namespace zelt
