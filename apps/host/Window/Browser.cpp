/*
 * Lists what the shown document holds as a tree of titled groups with rows, and ties the tree's
 * selection to the host's. Update collects the rows as plain data, refills the tree only if they
 * differ from the last ones, and then marks the current view and the selected elements. The other
 * way round, a click on a row leads to OpenView, and a selection made in the tree is passed on to
 * the host. Update blocks the tree's signals, so that its own changes are not taken for a
 * person's.
 */
#include "Browser.h"

#include "Commands/HostCommand.h"

#include <tund/IAction.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/SpecialtySettings.h>
#include <vesk/VeskRoxUtils.h>
#include <yel/BuiltInCategoryUniIdentities.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>

namespace host {
namespace {

tund::ElementId IdOf(const QTreeWidgetItem* item)
{
    // A group's title has no parent and stands for no element, so it gives the default id.
    return item->parent() ? tund::ElementId(item->data(0, Qt::UserRole).toLongLong()) : tund::ElementId();
}

QString TextOf(const tund::IElement& element)
{
    const auto* link = dynamic_cast<const tund::ILinkDocumentElement*>(&element);
    // A link is shown by the name of its type, and by its own name if it has no type.
    const tund::ILinkDocumentType* type = link ? link->GetElementType() : nullptr;
    const QString name = QString::fromStdWString(type ? type->GetName() : element.GetName());
    return element.GetStatus().IsVisible() ? name : name + "（已隐藏）";
}

template <class Element>
std::vector<std::pair<tund::ElementId, QString>> RowsOf(const std::vector<Element*>& elements)
{
    std::vector<std::pair<tund::ElementId, QString>> rows;
    for (const Element* element : elements)
        rows.emplace_back(element->GetElementId(), TextOf(*element));
    return rows;
}

/// Rows that stand for no element.
std::vector<std::pair<tund::ElementId, QString>> RowsOf(const vesk::SpecialtySettings::Values& settings)
{
    std::vector<std::pair<tund::ElementId, QString>> rows;
    for (const auto& [name, entries] : settings.lists) {
        QStringList texts;
        for (const std::wstring& entry : entries)
            texts << QString::fromStdWString(entry);
        // A list named A with the entries x and y becomes the row "A：x、y".
        rows.emplace_back(tund::ElementId(), QString::fromStdWString(name) + "：" + texts.join("、"));
    }
    for (const auto& systemType : settings.systemTypes)
        rows.emplace_back(tund::ElementId(), "系统类型：" + QString::fromStdWString(systemType.first));
    return rows;
}

QString TitleOfLinks(vesk::SpecialtyType specialty)
{
    static const std::map<vesk::SpecialtyType, QString> titles = {
        {vesk::SpecialtyType::Architecture, "建筑参照"},
        {vesk::SpecialtyType::Structure, "结构参照"},
        {vesk::SpecialtyType::Mep, "机电参照"},
    };
    // Specialties without a title of their own share the general one. RefreshLinkTree compares
    // this text with the tree's rows to find a group.
    return titles.count(specialty) ? titles.at(specialty) : "参照";
}

std::map<vesk::SpecialtyType, std::vector<tund::ILinkDocumentElement*>>
LinksBySpecialty(const tund::IDocument& document)
{
    // The map's order sets the order of the link groups, and a specialty without links has no
    // entry.
    std::map<vesk::SpecialtyType, std::vector<tund::ILinkDocumentElement*>> links;
    for (auto* link : document.GetElementsByCategory<tund::ILinkDocumentElement>(
             tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT))
        links[vesk::VeskRoxUtils::GetSpecialtyType(link->GetElementType())].push_back(link);
    return links;
}

void OpenView(const QTreeWidgetItem* item)
{
    tund::IUiDocumentViewManager* views = tund::IUiDocumentViewManager::Get();
    const tund::IUiDocument* shown = views->GetCurrentUiDocument();
    if (!shown)
        return;
    // A view that is already open is brought to the front rather than opened twice.
    for (tund::IUiView* view : shown->GetAllUiViews()) {
        if (view->GetModelViewId() == IdOf(item))
            return views->SetCurrentUiView(view);
    }
    if (tund::IUiView* view = views->CreateUiView(shown->GetId(), IdOf(item)))
        views->SetCurrentUiView(view);
}

} // namespace

Browser::Browser()
{
    setHeaderHidden(true);
    setIndentation(14);
    setSelectionMode(ExtendedSelection);
    connect(this, &QTreeWidget::itemClicked, this, OpenView);
    // One gesture may send both signals; the second call then finds the view open and only makes
    // it current again.
    connect(this, &QTreeWidget::itemActivated, this, OpenView);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &Browser::PassOnSelection);
    vesk::ZeltExplorer::Get()->setDisplayFilterBoard(this);
}

Browser::~Browser()
{
    // Takes back the pointer given in the constructor, which would otherwise outlive the tree.
    vesk::ZeltExplorer::Get()->setDisplayFilterBoard(nullptr);
}

std::vector<Browser::Group> Browser::CollectGroups()
{
    const tund::IDocument* document = ShownDocument();
    if (!document)
        return {};
    std::vector<Group> groups = {
        {"视图", RowsOf(tund::IModelView::GetAllModelViews(document))},
        {"标高", RowsOf(yel::LevelUtils::GetLevelsFromLowToHigh(document))},
        {"轴网", RowsOf(yel::IGridNew::GetGrids(document))},
        {"定位", RowsOf(document->GetElementsByCategory<tund::IGenericElement>(
                     yel::BuiltInCategoryUniIdentities::BICU_COORDINATE))},
        {"专业设置", RowsOf(vesk::SpecialtySettings::Read(document))},
    };
    // The link groups go between the views and the levels. Each insertion may move the vector's
    // contents, so the place is taken from its result, and the next group lands behind the one
    // just added.
    auto place = groups.begin();
    for (const auto& [specialty, links] : LinksBySpecialty(*document))
        place = groups.insert(place + 1, {TitleOfLinks(specialty), RowsOf(links)});
    return groups;
}

void Browser::RefreshLinkTree(const tund::ILinkDocumentElement* link, vesk::SpecialtyType specialty)
{
    // The rows must be up to date before the search, or a link that was just added would not be
    // found.
    Update();
    for (QTreeWidgetItemIterator item(this); *item; ++item) {
        // With a link its own row is sought, without one the title of its specialty's group.
        if (link ? IdOf(*item) == link->GetElementId() : (*item)->text(0) == TitleOfLinks(specialty))
            scrollToItem(*item);
    }
}

void Browser::Update()
{
    // Without this, filling and marking the tree would reach PassOnSelection, which cancels the
    // running actions and sets the host's selection.
    const QSignalBlocker ownChange(this);

    // The tree keeps its scrolling and its folds for as long as its rows stay the same.
    if (std::vector<Group> groups = CollectGroups(); groups != m_groups) {
        m_groups = std::move(groups);
        Fill();
    }
    ShowSelection();
}

void Browser::Fill()
{
    clear();
    for (const auto& [title, rows] : m_groups) {
        // An empty group stays in m_groups for the comparison but gets no title in the tree.
        if (rows.empty())
            continue;
        auto* group = new QTreeWidgetItem(this, {title});
        // Leaves out the selectable flag, so a title can never be part of the selection.
        group->setFlags(Qt::ItemIsEnabled);
        for (const auto& [id, text] : rows) {
            auto* item = new QTreeWidgetItem(group, {text});
            item->setData(0, Qt::UserRole, static_cast<qlonglong>(id.AsInt64()));
            // As rich text a long tooltip wraps, and the escaping keeps a name with "<" from being
            // read as markup.
            item->setToolTip(0, "<p>" + text.toHtmlEscaped() + "</p>");
            // A row without an element cannot be selected, and ShowSelection passes it over.
            if (!id.IsValid())
                item->setFlags(Qt::ItemIsEnabled);
        }
    }
    expandAll();
}

void Browser::ShowSelection()
{
    const tund::IUiView* view = tund::IUiDocumentViewManager::Get()->GetCurrentUiView();
    for (QTreeWidgetItemIterator item(this, QTreeWidgetItemIterator::Selectable); *item; ++item) {
        QFont font = this->font();
        // Runs at every update, even if the rows are unchanged, since the current view can change
        // without them.
        font.setBold(view && view->GetModelViewId() == IdOf(*item));
        (*item)->setFont(0, font);
        (*item)->setSelected(tund::ISelection::Get()->Contains(IdOf(*item)));
    }
}

void Browser::PassOnSelection()
{
    if (!ShownDocument())
        return;
    std::vector<tund::ElementId> ids;
    for (const QTreeWidgetItem* item : selectedItems()) {
        // Rows of views are for opening and are not passed on, so selecting only such a row
        // empties the host's selection.
        if (!ShownDocument()->GetElement<tund::IModelView>(IdOf(item)))
            ids.push_back(IdOf(item));
    }
    // Running actions end first, so that none is still at work when the selection changes.
    tund::ActionStack::Get()->CancelAll();
    tund::ISelection::Get()->Set(std::move(ids));
}

} // namespace host
