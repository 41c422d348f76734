#pragma once

#include "Dialog/PalletDialog.h"

class QButtonGroup;

namespace rox {
class ICollaborationProject;
}

namespace Ui {
class BuildingsForm;
}

namespace vesk {

class CollaborationBuildingRow;
struct BuildingList;

/// Lists the buildings of a project, the newest first. It changes none of them.
class CollaborationBuildingsDialog : public PalletDialog
{
    Q_OBJECT

public:
    enum class Mode {
        Select, ///< The user picks a building.
        Manage, ///< The user only looks; the dialog is never accepted.
    };

    /// Whether the user held the project right "CollaborationSetting" when it was last refreshed.
    /// The site is listed only for such a user.
    static bool HasCollaborationSettingPermission(const rox::ICollaborationProject* project, bool refresh);

    CollaborationBuildingsDialog(const rox::ICollaborationProject* project, Mode mode, QWidget* parent);
    ~CollaborationBuildingsDialog() override;

    /// Checks the row of that building, or with an empty id the top row. False when there is none.
    bool SelectBuilding(const std::wstring& buildingId);

    /// Shows the dialog modally. True when a building was picked.
    bool Exec() { return ShowDialog() == Confirmed; }
    const std::wstring& GetSelectedBuildingId() const { return m_selectedBuildingId; }

private:
    void InitDialog();
    void LoadBuildings(const BuildingList& buildings);
    CollaborationBuildingRow* AddListItem(const std::wstring& name);
    std::vector<CollaborationBuildingRow*> GetRows() const;

    bool CheckInput() override;
    bool StaysOpenWhenRefused() const override { return false; }

    Mode m_mode;
    std::unique_ptr<Ui::BuildingsForm> m_form;
    QButtonGroup* m_buttonGroup;
    std::wstring m_selectedBuildingId;
};

} // namespace vesk
