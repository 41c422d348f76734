#include "Dialog/VeskCollaborationSimpleLoginDialog.h"
#include "ui_CollaborationSimpleLoginForm.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "Dialog/VeskLoginStyle.h"
#include "VeskPanelAccess.h"

#include <rox/IUserAuthorization.h>

namespace vesk {

bool CollaborationSimpleLoginDialog::LogInAgain()
{
    const std::wstring account = rox::IUserAuthorization::Get()->GetAccount();
    if (account.empty())
        return false;

    CollaborationSimpleLoginDialog dialog;
    dialog.SetAccount(account, true);
    if (dialog.exec() != LoggedIn)
        return false;

    // A job that the ended session refused can be retried now, which its line has to offer.
    if (CollaborationPanel* panel = FindPanel())
        panel->SendJobsMessage();
    return true;
}

CollaborationSimpleLoginDialog::CollaborationSimpleLoginDialog(QWidget* parent)
    : zelt::QtDialog(parent, LoginWindowFlags)
    , m_ui(tund::MakeOwner<Ui::CollaborationSimpleLoginForm>())
{
    m_ui->setupUi(this);
    ApplyLoginStyle(*this);
    m_ui->lineEdit_password->setFocus();

    connect(m_ui->pushButton_Ok, &QPushButton::clicked, this, &CollaborationSimpleLoginDialog::login);
    connect(m_ui->pushButton_close, &QPushButton::clicked, this, &CollaborationSimpleLoginDialog::reject);
}

CollaborationSimpleLoginDialog::~CollaborationSimpleLoginDialog() = default;

void CollaborationSimpleLoginDialog::SetAccount(const std::wstring& account, bool locked)
{
    m_ui->lineEdit_account->setText(QString::fromStdWString(account));
    m_ui->lineEdit_account->setEnabled(!locked);
}

void CollaborationSimpleLoginDialog::reject()
{
    done(Closed);
}

void CollaborationSimpleLoginDialog::login()
{
    m_ui->label_ErrorMessage->clear();
    if (loginimpl())
        done(LoggedIn);
}

bool CollaborationSimpleLoginDialog::loginimpl()
{
    const QString password = m_ui->lineEdit_password->text();
    if (password.isEmpty()) {
        m_ui->label_ErrorMessage->setText("密码为空");
        return false;
    }

    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    rox::ErrorCode error;
    if (!session->Login(session->GetAccount(), password.toStdWString(), error)) {
        // Only a refused password is the password's fault.
        const rox::HttpError* refusal = error.GetHttpError();
        const bool refused = refusal && refusal->GetHttpCode() == rox::IUserAuthorization::WrongCredentials;
        m_ui->label_ErrorMessage->setText(refused ? QString("密码错误")
                                                  : QString::fromStdWString(error.GetErrorMessage()));
        return false;
    }
    return true;
}

} // namespace vesk
