#include "Dialog/WorkUnit/VeskDatasetSaveAsDialog.h"

#include "VeskTranslate.h"
#include "ui_VeskDatasetSaveAsDialog.h"

#include <rox/ICollaborationProject.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <zelt/WorkBench.h>

namespace vesk {
namespace {

constexpr int ConfirmButton = 0;

bool Refuse(const std::wstring& text)
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), text, {MessageBoxOptions::Acknowledge});
    return false;
}

} // namespace

DatasetSaveAsDialog::DatasetSaveAsDialog(const rox::ICollaborationProject& project,
                                         const std::wstring& sourceBuildingId, QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui::DatasetSaveAsForm>())
{
    if (zelt::WorkBench* workBench = zelt::WorkBench::get())
        setStyleSheet(workBench->styleSheetComposer()->toString());
    InitDialog();
    InitBuildings(project, sourceBuildingId);
}

DatasetSaveAsDialog::~DatasetSaveAsDialog() = default;

void DatasetSaveAsDialog::SetDatasetName(const std::wstring& name)
{
    m_form->nameEdit->setText(QString::fromStdWString(name));
}

bool DatasetSaveAsDialog::Exec()
{
    m_accepted = false;
    m_pallet.show();
    return m_accepted;
}

std::wstring DatasetSaveAsDialog::GetDatasetName() const
{
    return m_form->nameEdit->text().toStdWString();
}

std::wstring DatasetSaveAsDialog::GetSelectedBuildingId() const
{
    return m_form->buildingList->currentData().toString().toStdWString();
}

void DatasetSaveAsDialog::InitDialog()
{
    m_form->setupUi(this);
    m_pallet.header()->setTitle(Tr(L"工作单元另存为"));
    m_pallet.header()->addButton({Tr(L"关闭"), Tr(L"关闭"), L":/images/Close"});
    m_pallet.footer()->setButtons({Tr(L"确定"), Tr(L"取消")}, ConfirmButton);
    m_pallet.setWantBorder(true);
    m_pallet.setQtContent(this);
    m_pallet.setEventHander(this);
}

void DatasetSaveAsDialog::InitBuildings(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId)
{
    std::vector<rox::ProjectItemConfig> items;
    int listVersion = 0;
    project.GetLatestBuildingItems(items, listVersion);
    for (const rox::ProjectItemConfig& item : items) {
        CollaborationBuildingConfig building;
        if (item.id != sourceBuildingId && WriteParseProjectConfigUtils::ParseBuilding(item.content, building) &&
            building.GetBuildingType() != BuildingType::Site)
            m_form->buildingList->addItem(QString::fromStdWString(building.GetName()),
                                          QString::fromStdWString(item.id));
    }
}

bool DatasetSaveAsDialog::CheckInput() const
{
    if (GetDatasetName().empty())
        return Refuse(Tr(L"另存的工作单元名称不能为空"));
    return !GetSelectedBuildingId().empty() || Refuse(Tr(L"未选择子项"));
}

bool DatasetSaveAsDialog::OnConfirm()
{
    m_accepted = m_pallet.footer()->pressedButton() == ConfirmButton && CheckInput();
    return true;
}

} // namespace vesk
