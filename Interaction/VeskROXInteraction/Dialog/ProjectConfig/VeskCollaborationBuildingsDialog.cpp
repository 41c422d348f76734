/*
 * Fills a list with one row per building fetched from a project and tells which row the user
 * checked. The constructor sets up the form, fetches the buildings and loads them while timers
 * run; after that a caller can check a row by id, show the dialog and read the id that CheckInput
 * stored. Whether the site gets a row depends on a flag shared by the whole process, so the
 * permission has to be refreshed before a dialog is constructed. Loading reads that flag and does
 * not ask the project for the rights again.
 */
#include "Dialog/ProjectConfig/VeskCollaborationBuildingsDialog.h"
#include "ui_VeskBuildingsForm.h"

#include "Dialog/ProjectConfig/VeskCollaborationBuildingRow.h"
#include "ProjectConfig/BuildingList.h"

#include <tund/DebugMode.h>
#include <vesk/WriteParseProjectConfigUtils.h>
#include <yel/VeskPerformanceTimer.h>
#include <zelt/WorkBench.h>

#include <QButtonGroup>

namespace vesk {
namespace {

constexpr int RowHeight = 25;
constexpr int RightGranted = 2;

const tund::DebugMode TimingMode(L"OpenBuildingDialog", L"OpenBuildingDialog", tund::DebugGroup::Timing,
                                 L"打开子项对话框计时.");

bool hasCollaborationSetting = false;

QString ComposeStyleSheet()
{
    using Type = zelt::StyleSheet::EType;
    return zelt::StyleSheetComposer{Type::PushButton, Type::ListView, Type::Choice, Type::Label}.toString() +
           "QWidget { background-color:transparent;}";
}

} // namespace

// There is one flag for the process, not one per project, so without a refresh the answer belongs
// to whichever project was refreshed last. A refresh with a null project answers false but leaves
// the flag as it was.
bool CollaborationBuildingsDialog::HasCollaborationSettingPermission(const rox::ICollaborationProject* project,
                                                                     bool refresh)
{
    if (!refresh)
        return hasCollaborationSetting;
    if (!project)
        return false;
    std::map<std::wstring, int> rights;
    // If the user has no entry for this right, operator[] inserts 0, which differs from
    // RightGranted, so a missing right counts as refused.
    hasCollaborationSetting = project->GetUserRights(rights) && rights[L"CollaborationSetting"] == RightGranted;
    return hasCollaborationSetting;
}

CollaborationBuildingsDialog::CollaborationBuildingsDialog(const rox::ICollaborationProject* project, Mode mode,
                                                           QWidget* parent)
    : PalletDialog(mode == Mode::Select ? L"选择子项" : L"子项管理", L"确定", parent)
    , m_mode(mode)
    , m_form(std::make_unique<Ui::BuildingsForm>())
    , m_buttonGroup(new QButtonGroup(this))
{
    yel::VeskPerformanceTimer timer(L"OpenBuildingDialog", &TimingMode);
    yel::VeskPerformanceTimer fetchTimer(L"GetLatestBuildingItems");
    timer.AddSubtimer(&fetchTimer);
    timer.BeginCalculating();
    InitDialog();

    fetchTimer.BeginCalculating();
    // With a null project or a failed fetch the list stays empty, and then both SelectBuilding and
    // CheckInput give false.
    const std::optional<BuildingList> buildings = project ? BuildingList::Fetch(*project) : std::nullopt;
    fetchTimer.EndCalculating();
    if (buildings)
        LoadBuildings(*buildings);

    timer.EndCalculating();
    timer.ReportResult();
}

CollaborationBuildingsDialog::~CollaborationBuildingsDialog() = default;

void CollaborationBuildingsDialog::InitDialog()
{
    m_form->setupUi(this);
    if (zelt::WorkBench::get())
        setStyleSheet(ComposeStyleSheet());
    if (zelt::BaseUtil::currentTheme() == zelt::ETheme::Dark)
        m_form->buildingList->setStyleSheet(
            "QListWidget { alternate-background-color:#373F48; background-color:#282D34; }");
}

void CollaborationBuildingsDialog::LoadBuildings(const BuildingList& buildings)
{
    for (const rox::ProjectItemConfig& item : buildings.items) {
        CollaborationBuildingConfig building;
        WriteParseProjectConfigUtils::ParseBuilding(item.content, building);
        const bool isSite = building.GetBuildingType() == BuildingType::Site;
        if (isSite && !hasCollaborationSetting)
            continue;

        CollaborationBuildingRow* row = AddListItem(building.GetName());
        row->SetId(item.id);
        row->SetVersion(item.version);
        row->SetType(building.GetBuildingType());
        row->SetEditable(false);
        row->SetRadioEnabled(m_mode == Mode::Select);
        row->SetEditEnabled(!isSite);
        row->SetDeleteEnabled(false);
    }
}

CollaborationBuildingRow* CollaborationBuildingsDialog::AddListItem(const std::wstring& name)
{
    QListWidget* list = m_form->buildingList;
    // The count is taken before the insertion and no rows are removed here, so buildings that
    // share a name still get different keys: "A" loaded first and third becomes "A-1" and "A-3".
    const std::wstring key = name + L'-' + std::to_wstring(list->count() + 1);
    auto* row = new CollaborationBuildingRow(name, key, m_buttonGroup, list);
    auto* item = new QListWidgetItem;
    item->setSizeHint({0, RowHeight});
    // Inserting at the top reverses the order of loading: items 1, 2, 3 are shown as 3, 2, 1. The
    // item must be in the list before it can be given a widget.
    list->insertItem(0, item);
    list->setItemWidget(item, row);
    return row;
}

std::vector<CollaborationBuildingRow*> CollaborationBuildingsDialog::GetRows() const
{
    const QListWidget* list = m_form->buildingList;
    std::vector<CollaborationBuildingRow*> rows;
    // The cast relies on the items having got their widget from AddListItem. The rows come from
    // top to bottom, so the last building loaded is first.
    for (int index = 0; index < list->count(); ++index)
        rows.push_back(static_cast<CollaborationBuildingRow*>(list->itemWidget(list->item(index))));
    return rows;
}

bool CollaborationBuildingsDialog::SelectBuilding(const std::wstring& buildingId)
{
    for (CollaborationBuildingRow* row : GetRows()) {
        if (buildingId.empty() || row->GetId() == buildingId) {
            row->SetChecked(true);
            return true;
        }
    }
    return false;
}

bool CollaborationBuildingsDialog::CheckInput()
{
    // Clearing first keeps an earlier pick from surviving a refused check. In Manage mode nothing
    // is assigned afterwards, so the result is false whatever is checked.
    m_selectedBuildingId.clear();
    for (const CollaborationBuildingRow* row : GetRows()) {
        if (m_mode == Mode::Select && row->IsChecked())
            m_selectedBuildingId = row->GetId();
    }
    return !m_selectedBuildingId.empty();
}

} // namespace vesk
