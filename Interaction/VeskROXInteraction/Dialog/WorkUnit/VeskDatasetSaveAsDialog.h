#pragma once

#include <zelt/Pallet.h>

#include <QWidget>

namespace rox {
class ICollaborationProject;
}

namespace Ui {
class DatasetSaveAsForm;
}

namespace vesk {

/// Asks for the name of a work unit's copy, and for the building that is to receive it.
class DatasetSaveAsDialog : public QWidget, public zelt::IPalletEventHandler
{
    Q_OBJECT

public:
    /// Offers the project's buildings but for the source's own and the site.
    DatasetSaveAsDialog(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId,
                        QWidget* parent);
    ~DatasetSaveAsDialog() override;

    void SetDatasetName(const std::wstring& name);

    /// True when it was confirmed with a name and a building. An input error closes it too.
    bool Exec();

    std::wstring GetDatasetName() const;
    std::wstring GetSelectedBuildingId() const;

private:
    void InitDialog();
    void InitBuildings(const rox::ICollaborationProject& project, const std::wstring& sourceBuildingId);
    bool CheckInput() const;

    bool OnConfirm() override;
    void OnHide() override { m_pallet.hide(); }

    std::unique_ptr<Ui::DatasetSaveAsForm> m_form;
    zelt::Pallet m_pallet;
    bool m_accepted = false;
};

} // namespace vesk
