#pragma once

#include <tund/OwnerPtr.h>
#include <zelt/QtDialog.h>

namespace Ui {
class CollaborationSimpleLoginForm;
}

namespace vesk {

/// Asks for the password of the session's account when that session has expired.
class CollaborationSimpleLoginDialog : public zelt::QtDialog
{
    Q_OBJECT

public:
    /// What exec gives. These are the reverse of QDialog's meanings, so accept is never called.
    enum Result { LoggedIn = 0, Closed = 1 };

    /// Runs the dialog with the session's account locked in, if there is one. True when the user logged in.
    static bool LogInAgain();

    explicit CollaborationSimpleLoginDialog(QWidget* parent = nullptr);
    ~CollaborationSimpleLoginDialog() override;

    void SetAccount(const std::wstring& account, bool locked);

    void reject() override;

private:
    void login();
    bool loginimpl();

    tund::OwnerPtr<Ui::CollaborationSimpleLoginForm> m_ui;
};

} // namespace vesk
