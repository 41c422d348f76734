#include "OffLine/VeskOfflineLoadDialog.h"
#include "ui_VeskOfflineLoadDialog.h"

#include "VeskTranslate.h"

#include <rox/IDataset.h>
#include <tund/ICommandManager.h>
#include <vesk/CollaborationMessageBox.h>

#include <QMenu>

namespace vesk {
namespace {

enum Role { IdRole = Qt::UserRole, VersionRole, ProjectIdRole };

template <class Parent, class Record>
QTreeWidgetItem* AddItem(Parent* parent, const Record& record)
{
    auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(record.name)});
    item->setData(0, IdRole, QString::fromStdString(record.id));
    return item;
}

void AddProject(QTreeWidget* tree, const rox::OfflineProjectRecord& project)
{
    QTreeWidgetItem* projectItem = AddItem(tree, project);
    for (const rox::OfflineTeamRecord& team : project.teams) {
        QTreeWidgetItem* teamItem = AddItem(projectItem, team);
        for (const rox::OfflineWorkUnitRecord& workUnit : team.workUnits) {
            QTreeWidgetItem* item = AddItem(teamItem, workUnit);
            item->setData(0, VersionRole, workUnit.version);
            item->setData(0, ProjectIdRole, QString::fromStdString(workUnit.projectId));
        }
    }
}

} // namespace

VeskOfflineLoadDialog::VeskOfflineLoadDialog(QWidget* parent)
    : zelt::QtDialog(parent)
    , m_ui(tund::MakeOwner<Ui::VeskOfflineLoadDialog>())
{
    m_ui->setupUi(this);
    BuildAccountTreeNodes();

    connect(m_ui->treeWidget_account, &QTreeWidget::itemClicked, this, &VeskOfflineLoadDialog::OnUserItemClick);
    connect(m_ui->treeWidget_dsInfo, &QTreeWidget::itemPressed, this, &VeskOfflineLoadDialog::OnDatasetItemPressed);
    connect(m_ui->pushButton, &QPushButton::clicked, this, &QDialog::reject);
}

VeskOfflineLoadDialog::~VeskOfflineLoadDialog() = default;

void VeskOfflineLoadDialog::BuildAccountTreeNodes()
{
    rox::IOfflineCacheManager::Get()->GetOfflineAccounts(m_accounts);
    for (const rox::OfflineAccountRecord& account : m_accounts)
        AddItem(m_ui->treeWidget_account, account);
}

void VeskOfflineLoadDialog::OnUserItemClick(const QTreeWidgetItem* item)
{
    const std::string accountId = item->data(0, IdRole).toString().toStdString();
    m_ui->treeWidget_dsInfo->clear();
    for (const rox::OfflineAccountRecord& account : m_accounts) {
        if (account.id != accountId)
            continue;
        for (const rox::OfflineProjectRecord& project : account.projects)
            AddProject(m_ui->treeWidget_dsInfo, project);
    }
}

void VeskOfflineLoadDialog::OnDatasetItemPressed(const QTreeWidgetItem* item)
{
    const QVariant version = item->data(0, VersionRole); // Only a work unit has one.
    if (!version.isValid() || version.toInt() < 0 || QGuiApplication::mouseButtons() != Qt::RightButton)
        return;

    m_datasetId = item->data(0, IdRole).toString().toStdWString();
    m_projectId = item->data(0, ProjectIdRole).toString().toStdWString();

    auto* menu = new QMenu(m_ui->treeWidget_dsInfo);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QTr(L"打开工作单元"), this, &VeskOfflineLoadDialog::OnRightMenuLoad);
    menu->popup(QCursor::pos());
}

void VeskOfflineLoadDialog::OnRightMenuLoad()
{
    const MessageBoxOptions answer = CollaborationMessageBox::ShowStrong(
        L"VESK", L"是否打开工作单元", {MessageBoxOptions::Ok, MessageBoxOptions::Cancel});
    if (answer != MessageBoxOptions::Ok)
        return;

    tund::ICommandManager::Get()->SendCommand(L"openDatasetCmd",
                                              {{L"datasetId", m_datasetId},
                                               {L"projectId", m_projectId},
                                               {L"datasetVersion", rox::IDataset::NewestLocalVersion}});
}

} // namespace vesk
