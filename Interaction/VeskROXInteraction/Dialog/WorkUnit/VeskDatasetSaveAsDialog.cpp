#include "Dialog/WorkUnit/VeskDatasetSaveAsDialog.h"

#include "ProjectConfig/BuildingList.h"
#include "VeskTranslate.h"
#include "ui_VeskDatasetSaveAsDialog.h"

#include <rox/IApplication.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace vesk {
namespace {

bool Refuse(const std::wstring& text)
{
    CollaborationMessageBox::ShowStrong(Tr(L"提示"), text, {MessageBoxOptions::Acknowledge});
    return false;
}

} // namespace

DatasetSaveAsDialog::DatasetSaveAsDialog(const rox::ICollaborationProject& project,
                                         const std::wstring& sourceBuildingId, QWidget* parent)
    : PalletDialog(L"工作单元另存为", L"确定", parent)
    , m_form(std::make_unique<Ui::DatasetSaveAsForm>())
{
    m_form->setupUi(this);
    InitBuildings(project, sourceBuildingId);
}

DatasetSaveAsDialog::~DatasetSaveAsDialog() = default;

void DatasetSaveAsDialog::SetDatasetName(const std::wstring& name)
{
    m_form->nameEdit->setText(QString::fromStdWString(name));
}

std::wstring DatasetSaveAsDialog::GetDatasetName() const
{
    return m_form->nameEdit->text().toStdWString();
}

std::wstring DatasetSaveAsDialog::GetSelectedBuildingId() const
{
    return m_form->buildingList->currentData().toString().toStdWString();
}

void DatasetSaveAsDialog::InitBuildings(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId)
{
    const rox::ErrorRecord record;
    const BuildingList buildings = BuildingList::Fetch(project).value_or(BuildingList());
    m_buildingsFailure = rox::IApplication::Get()->GetLastError();
    for (const rox::ProjectItemConfig& item : buildings.items) {
        CollaborationBuildingConfig building;
        if (item.id != sourceBuildingId && WriteParseProjectConfigUtils::ParseBuilding(item.content, building) &&
            building.GetBuildingType() != BuildingType::Site)
            m_form->buildingList->addItem(QString::fromStdWString(building.GetName()),
                                          QString::fromStdWString(item.id));
    }
}

bool DatasetSaveAsDialog::CheckInput()
{
    // The store takes no name of blanks only either.
    if (m_form->nameEdit->text().trimmed().isEmpty())
        return Refuse(Tr(L"另存的工作单元名称不能为空"));
    return !GetSelectedBuildingId().empty() || Refuse(Tr(L"未选择子项"));
}

} // namespace vesk
