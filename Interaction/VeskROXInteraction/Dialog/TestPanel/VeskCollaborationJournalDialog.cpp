#include "VeskCollaborationJournalDialog.h"

#include "JournalLogAnalysis.h"
#include "TestPanelMessages.h"
#include "VeskGuard.h"
#include "ui_VeskCollaborationJournalDialog.h"

#include <os/Settings.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/VeskZeltMainWindowUtils.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <zelt/Utility.h>

namespace vesk {

CollaborationJournalDialog::CollaborationJournalDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CollaborationProjectJournalDialog>())
{
    m_ui->setupUi(this);
    Init();
}

CollaborationJournalDialog::~CollaborationJournalDialog()
{
    if (!m_reloadOnClose || !CollaborationLoginManager::Get()->GetIsLogged())
        return;
    VeskZeltMainWindowUtils::RefreshCollaborationPanelArea();
    ZeltCollaborationPanel* panel = ZeltCollaborationPanel::get();
    VESK_CHECK(panel, "协同面板获取失败！", return );
    panel->reload();
    zelt::Utility::refreshStatus();
}

std::wstring CollaborationJournalDialog::TextOf(const QLineEdit* field)
{
    return field->text().trimmed().toStdWString();
}

std::wstring CollaborationJournalDialog::GetTestPassword()
{
    return os::GetSetting("testPanel/password").toString().toStdWString();
}

void CollaborationJournalDialog::Init()
{
    using Self = CollaborationJournalDialog;
    const std::pair<QPushButton*, void (Self::*)()> buttons[] = {
        {m_ui->createProjectButton, &Self::OnCreateProjectButtonClick},
        {m_ui->loginButton, &Self::OnLoginButtonClick},
        {m_ui->deleteProjectButton, &Self::OnDeleteProjectButtonClick},
        {m_ui->deleteProjectByNameButton, &Self::OnDeleteProjectByNameButtonClick},
        {m_ui->upgraderTestButton, &Self::OnUpgraderTestButtonClick},
        {m_ui->issueShotTestButton, &Self::OnIssueShotTestButtonClick},
        {m_ui->exportProjectButton, &Self::OnExportProjectButtonClick},
        {m_ui->importProjectButton, &Self::OnImportProjectButtonClick},
        {m_ui->importProjectFromInputButton, &Self::OnImportProjectFromInputButtonClick},
        {m_ui->createTeamButton, &Self::OnCreateTeamButtonClick},
        {m_ui->createDatasetButton, &Self::OnCreateDatasetButtonClick},
        {m_ui->deleteCreatedDatasetsButton, &Self::OnDeleteCreatedDatasetsButtonClick},
        {m_ui->openDatasetButton, &Self::OnOpenDatasetButtonClick},
        {m_ui->analyzeLogPushButton, &Self::OnAnalyzeLogButtonClick},
        {m_ui->levelConvertFixButton, &Self::OnLevelConvertFixButtonClick},
        {m_ui->publishButton_raw, &Self::OnPublishRawButtonClick},
        {m_ui->publishButton_std, &Self::OnPublishStdButtonClick},
        {m_ui->publishButton_ref, &Self::OnPublishRefButtonClick},
        {m_ui->publishButton_view, &Self::OnPublishViewButtonClick},
    };
    for (const auto& [button, slot] : buttons)
        connect(button, &QPushButton::clicked, this, slot);

    m_ui->testUserComboBox->addItem(os::GetSetting("testPanel/account", "VESKTest").toString());
    m_ui->projectNameLineEdit->setText(QTr(L"自动化测试项目"));
}

void CollaborationJournalDialog::OnLoginButtonClick()
{
    std::wstring errorText;
    const std::wstring account = m_ui->testUserComboBox->currentText().toStdWString();
    if (!CollaborationLoginManager::Get()->Login(account, GetTestPassword(), errorText))
        testPanel::Box(testPanel::ProjectTitle, L"登录失败");
}

void CollaborationJournalDialog::OnAnalyzeLogButtonClick()
{
    m_ui->dumpTextEdit->setPlainText(AnalyzeJournalLogs(m_ui->logsDirLineEdit->text().toStdWString()));
}

} // namespace vesk
