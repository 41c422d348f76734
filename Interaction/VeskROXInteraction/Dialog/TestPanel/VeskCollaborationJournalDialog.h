#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;

namespace Ui {
class CollaborationProjectJournalDialog;
}

namespace vesk {

/// The developers' test panel. It prepares the project that a journal is replayed in, and tries out
/// publishing and the product's tools.
class CollaborationJournalDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CollaborationJournalDialog(QWidget* parent = nullptr);
    ~CollaborationJournalDialog() override;

private:
    enum class MvdOption { StandardToReference = 0, StandardToView = 1, Standard = 2, Raw = 3 };

    static std::wstring TextOf(const QLineEdit* field);
    static std::wstring GetTestPassword();

    void Init();
    void OnLoginButtonClick();
    void OnAnalyzeLogButtonClick();

    // TestPanelProjects.cpp
    void OnCreateProjectButtonClick();
    void OnDeleteProjectButtonClick();
    void OnDeleteProjectByNameButtonClick();
    void OnExportProjectButtonClick();
    void OnImportProjectButtonClick();
    void OnImportProjectFromInputButtonClick();
    void OnCreateTeamButtonClick();
    void OnCreateDatasetButtonClick();
    void OnDeleteCreatedDatasetsButtonClick();
    void OnOpenDatasetButtonClick();

    // TestPanelTools.cpp
    void OnPublishRawButtonClick() { Publish(MvdOption::Raw); }
    void OnPublishStdButtonClick() { Publish(MvdOption::Standard); }
    void OnPublishRefButtonClick() { Publish(MvdOption::StandardToReference); }
    void OnPublishViewButtonClick() { Publish(MvdOption::StandardToView); }
    void Publish(MvdOption option);
    void OnIssueShotTestButtonClick();
    void OnLevelConvertFixButtonClick();
    void OnUpgraderTestButtonClick();

    const std::unique_ptr<Ui::CollaborationProjectJournalDialog> m_ui;
    bool m_reloadOnClose = true;
};

} // namespace vesk
