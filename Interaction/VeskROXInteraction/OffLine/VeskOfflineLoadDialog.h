#pragma once

#include <rox/IOfflineCacheManager.h>
#include <tund/OwnerPtr.h>
#include <zelt/QtDialog.h>

class QTreeWidgetItem;

namespace Ui {
class VeskOfflineLoadDialog;
}

namespace vesk {

/// Lists the cached work units by account, project and team, as they were when it opened. A work
/// unit's context menu opens it, and the dialog stays.
class VeskOfflineLoadDialog : public zelt::QtDialog
{
    Q_OBJECT

public:
    explicit VeskOfflineLoadDialog(QWidget* parent = nullptr);
    ~VeskOfflineLoadDialog() override;

private:
    void BuildAccountTreeNodes();
    void OnUserItemClick(const QTreeWidgetItem* item);
    void OnDatasetItemPressed(const QTreeWidgetItem* item);
    void OnRightMenuLoad();

    tund::OwnerPtr<Ui::VeskOfflineLoadDialog> m_ui;
    std::vector<rox::OfflineAccountRecord> m_accounts;
    std::wstring m_datasetId; ///< Of the work unit that was pressed last.
    std::wstring m_projectId;
};

} // namespace vesk
