/*
 * Lays out the welcome page as one centred column: the work bench's welcome panel, two rows of
 * command buttons and the list of recent work units. The list is refilled from LatestOpenedManager
 * whenever the page is shown and whenever the window reports a change. Each list item carries the
 * ids that OpenRecent later needs, so activating one does not depend on its text or its position
 * in the list.
 */
#include "StartPage.h"

#include "CommandMenus.h"
#include "Commands/HostCommand.h"

#include <rox/ICollaborationProjectManager.h>
#include <tund/StringUtil.h>
#include <vesk/VeskZeltMainWindow.h>
#include <zelt/Icon.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace host {
namespace {

QLayout* CreateButtonRow(const CommandMenus& commands, std::initializer_list<const wchar_t*> commandIds)
{
    auto* row = new QHBoxLayout;
    for (const wchar_t* id : commandIds) {
        QPushButton* button = commands.CreateButton(id);
        button->setMinimumSize(112, 36);
        row->addWidget(button);
    }
    // The stretch takes up the spare width, which keeps the buttons together at the start of the
    // row.
    row->addStretch();
    return row;
}

} // namespace

// The hint label is created as a child of the list, so m_recent must be initialised first. The
// order in which the class declares the two fields decides this, not the order written here.
StartPage::StartPage(vesk::VeskZeltMainWindow& window, const CommandMenus& commands)
    : m_recent(new QListWidget)
    , m_noRecent(zelt::createLabel("还没有最近打开的工作单元", m_recent, zelt::LabelRole::Hint))
{
    using zelt::createLabel;
    using zelt::LabelRole;

    m_recent->setObjectName("recentList");
    m_recent->setIconSize({24, 24});
    (new QVBoxLayout(m_recent))->addWidget(m_noRecent, 0, Qt::AlignCenter);

    auto* column = new QWidget;
    // On a wide window the column stops growing at 720, and the outer layout shares out the rest
    // of the width around it.
    column->setMaximumWidth(720);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(10);
    layout->addWidget(createLabel("开始设计", this, LabelRole::Title));
    layout->addWidget(window.workBench()->welcomePanel());
    layout->addSpacing(10);
    layout->addWidget(createLabel("协同设计", this, LabelRole::Heading));
    layout->addLayout(
        CreateButtonRow(commands, {L"OpenCollaborationDocumentCommand", L"OpenSampleDocumentCommand",
                                   L"QuickStartCollaborationProjectCommand", L"NewCollaborationDocumentCommand"}));
    layout->addSpacing(10);
    layout->addWidget(createLabel("本地文档", this, LabelRole::Heading));
    layout->addLayout(CreateButtonRow(
        commands, {L"NewLocalDocumentCommand", L"NewLocalDocumentFromTemplateCommand", L"OpenLocalDocumentCommand"}));
    layout->addSpacing(10);
    layout->addWidget(createLabel("最近打开", this, LabelRole::Heading));
    // Of the items in the column, the list alone has a stretch factor, so it receives the spare
    // height.
    layout->addWidget(m_recent, 1);

    auto* centred = new QHBoxLayout(this);
    centred->setContentsMargins(24, 32, 24, 32);
    centred->addWidget(column);
    // Qt leaves a widget that was explicitly hidden out of sight even when its parent appears, so
    // the panel is shown explicitly once it has its place in the column.
    window.workBench()->welcomePanel()->show();

    connect(m_recent, &QListWidget::itemActivated, this, &StartPage::OpenRecent);
    connect(&window, &vesk::VeskZeltMainWindow::latestOpenedListChanged, this, &StartPage::FillRecentList);
}

void StartPage::FillRecentList()
{
    const QIcon icon = zelt::Icon(L":/images/Product").toQIcon();
    // Removes the items only. The hint label is a child widget of the list and not an item, so it
    // survives and can be shown again.
    m_recent->clear();
    for (const vesk::LatestOpenedInfo& info : vesk::LatestOpenedManager::Get()->GetLatestOpenedList()) {
        const QString text = QString::fromStdWString(info.workUnitName + L"　—　" + info.projectName);
        // Passing the list to the constructor appends the item and hands over its ownership, so a
        // later clear() deletes it.
        auto* item = new QListWidgetItem(icon, text, m_recent);
        item->setSizeHint({0, 38});
        item->setToolTip("双击打开");
        // The order is a contract with OpenRecent: the project id comes first and the work unit id
        // last.
        item->setData(Qt::UserRole,
                      QStringList{QString::fromStdWString(info.projectId), QString::fromStdWString(info.workUnitId)});
    }
    m_noRecent->setVisible(m_recent->count() == 0);
}

void StartPage::OpenRecent(const QListWidgetItem* item)
{
    const QStringList ids = item->data(Qt::UserRole).toStringList();
    // The list stores neither the dataset's name nor its version, so both are looked up when the
    // item is activated. The work unit id serves as the dataset id here and in the command.
    const rox::DatasetDescription description =
        rox::ICollaborationProjectManager::Get()->GetDatasetDescription(ids.last().toStdString());
    RunCommand(L"openDatasetCmd", {{L"projectId", ids.first().toStdWString()},
                                   {L"datasetId", ids.last().toStdWString()},
                                   {L"datasetName", description.name},
                                   {L"datasetVersion", description.version},
                                   {L"latestOpened", true}});
}

} // namespace host
