#pragma once

#include "Dialog/PalletDialog.h"

#include <rox/ErrorCode.h>

namespace rox {
class ICollaborationProject;
}

namespace Ui {
class DatasetSaveAsForm;
}

namespace vesk {

/// Asks for the name of a work unit's copy, and for the building that is to receive it.
class DatasetSaveAsDialog : public PalletDialog
{
    Q_OBJECT

public:
    /// Offers the project's buildings but for the source's own and the site.
    DatasetSaveAsDialog(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId,
                        QWidget* parent);
    ~DatasetSaveAsDialog() override;

    void SetDatasetName(const std::wstring& name);

    /// True when it was confirmed with a name and a building. An input error closes it too.
    bool Exec() { return ShowDialog() == Confirmed; }

    std::wstring GetDatasetName() const;
    std::wstring GetSelectedBuildingId() const;

    /// Why the buildings could not be read, which leaves none to offer; no error when they could.
    const rox::ErrorCode& GetBuildingsFailure() const { return m_buildingsFailure; }

private:
    void InitBuildings(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId);
    bool CheckInput() override;
    bool StaysOpenWhenRefused() const override { return false; }

    std::unique_ptr<Ui::DatasetSaveAsForm> m_form;
    rox::ErrorCode m_buildingsFailure;
};

} // namespace vesk
