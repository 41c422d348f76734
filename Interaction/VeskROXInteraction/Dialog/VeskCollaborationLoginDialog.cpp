#include "Dialog/VeskCollaborationLoginDialog.h"
#include "ui_VeskCollaborationLoginForm.h"

#include "Dialog/VeskLoginStyle.h"
#include "Jobs/VeskCollaborationJobsTimer.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <os/Settings.h>
#include <rox/IUserAuthorization.h>
#include <tund/IBehaviorConfig.h>
#include <tund/JournalUtils.h>
#include <vesk/CollaborationLoginManager.h>
#include <zelt/WorkBench.h>

#include <QKeyEvent>

const tund::DebugMode tund::DEBUG_MODE_AllowReplayAutoLogin(L"AllowReplayAutoLogin",
                                                            L"【机电】允许回放使用自动登录功能",
                                                            tund::DebugGroup::Collaboration,
                                                            L"开启此mode，允许回放回放自动登录功能");

namespace vesk {
namespace {

zelt::Preferences* GetPreferences()
{
    zelt::WorkBench* workBench = zelt::WorkBench::get();
    return workBench ? workBench->minorPreferences() : nullptr;
}

zelt::BooleanPreferenceEntry* GetAutoLoginEnabled()
{
    zelt::Preferences* preferences = GetPreferences();
    zelt::PreferenceEntry* entry = preferences ? preferences->rEntryBy(L"AutoLogin") : nullptr;
    VESK_CHECK(entry, "Failed to get the boolean preference entry!", return nullptr);
    return dynamic_cast<zelt::BooleanPreferenceEntry*>(entry);
}

bool IsInHouseMode()
{
    return tund::IBehaviorConfig::GetConfigRecordValueAsString(tund::BehaviorConfigRecordNames::ProductType) ==
           tund::ProductTypeRecordValues::InHourseMode;
}

void ShowUserOn(zelt::WelcomePanel& welcomePanel)
{
    const zelt::WelcomeLoginButtonInfo button = welcomePanel.buttonLogin();
    welcomePanel.setLoginTitle(rox::IUserAuthorization::Get()->GetUserName());
    welcomePanel.setButtonLogin(button.text, L":/Images/HeadAppear/64x64.png", button.value);
    welcomePanel.refreshLoginWidget();
}

} // namespace

bool CollaborationLoginDialog::TryAutoLogin()
{
    if (!tund::DEBUG_MODE_AllowReplayAutoLogin.IsOn() && tund::JournalUtils::IsInReplay())
        return false;

    const zelt::BooleanPreferenceEntry* autoLogin = GetAutoLoginEnabled();
    return autoLogin && autoLogin->value() && CollaborationLoginManager::Get()->LoginByToken();
}

void CollaborationLoginDialog::EnableAutoLogin(bool enabled)
{
    zelt::BooleanPreferenceEntry* autoLogin = GetAutoLoginEnabled();
    if (!autoLogin || autoLogin->value() == enabled)
        return;

    autoLogin->setValue(enabled);
    GetPreferences()->persist();
}

CollaborationLoginDialog::CollaborationLoginDialog(QWidget* parent)
    : QDialog(parent, LoginWindowFlags)
    , m_ui(tund::MakeOwner<Ui::VeskCollaborationLoginForm>())
{
    InitDialog();

    connect(m_ui->pushButton_Ok, &QPushButton::clicked, this, &CollaborationLoginDialog::slotLogin);
    connect(m_ui->pushButton_close, &QPushButton::clicked, this, &QDialog::reject);
    for (const QLineEdit* field : {m_ui->lineEdit_account, m_ui->lineEdit_password})
        connect(field, &QLineEdit::textChanged, this, &CollaborationLoginDialog::slotUpdateErrorMessageState);
}

CollaborationLoginDialog::~CollaborationLoginDialog() = default;

void CollaborationLoginDialog::InitDialog()
{
    m_ui->setupUi(this);
    m_ui->label_loginStatus->hide();
    m_ui->lineEdit_account->setFocus();
    ApplyLoginStyle(*this);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CollaborationLoginDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        slotLogin();
    else
        QDialog::keyPressEvent(event);
}

void CollaborationLoginDialog::slotLogin()
{
    QString account = m_ui->lineEdit_account->text().trimmed();
    QString password = m_ui->lineEdit_password->text();
    if (account.isEmpty() && password.isEmpty() && IsInHouseMode()) {
        account = os::GetSetting("inHouse/account").toString();
        password = os::GetSetting("inHouse/password").toString();
    }

    std::wstring reason;
    if (account.isEmpty())
        setErrorMsg(Tr(L"请输入账号！"));
    else if (password.isEmpty())
        setErrorMsg(Tr(L"请输入密码！"));
    else if (!CollaborationLoginManager::Get()->Login(account.toStdWString(), password.toStdWString(), reason))
        setErrorMsg(reason.empty() ? Tr(L"用户名或者密码无效") : reason); // Only refused credentials have no reason.
    else
        OnLoginSuccess();
}

void CollaborationLoginDialog::slotUpdateErrorMessageState()
{
    setErrorMsg({});
}

void CollaborationLoginDialog::OnLoginSuccess()
{
    const zelt::WorkBench* workBench = zelt::WorkBench::get();
    VESK_CHECK(workBench, "pWorkingBench为空", return );
    ShowUserOn(*workBench->welcomePanel());

    // Only logging out switches it off again.
    if (m_ui->checkBox_autoLogin->isChecked())
        EnableAutoLogin(true);

    CollaborationJobsTimer::Get()->TryStart();
    accept();
}

void CollaborationLoginDialog::setErrorMsg(const std::wstring& text)
{
    m_ui->label_ErrorMessage->setText(QString::fromStdWString(text));
    m_ui->label_ErrorMessage->setVisible(!text.empty());
}

} // namespace vesk
