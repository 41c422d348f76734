#pragma once

#include "VeskExport.h"

#include <tund/DebugMode.h>
#include <tund/OwnerPtr.h>

#include <QDialog>

namespace Ui {
class VeskCollaborationLoginForm;
}

namespace tund {
VESK_EXPORT extern const DebugMode DEBUG_MODE_AllowReplayAutoLogin;
}

namespace vesk {

/// Logs the user in by account and password. It deletes itself when it closes.
class CollaborationLoginDialog : public QDialog
{
    Q_OBJECT

public:
    /// Logs in with the token of the last login, if the user has asked for that.
    static bool TryAutoLogin();
    static void EnableAutoLogin(bool enabled);

    explicit CollaborationLoginDialog(QWidget* parent);
    ~CollaborationLoginDialog() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitDialog();
    void slotLogin();
    void slotUpdateErrorMessageState();
    void OnLoginSuccess();
    void setErrorMsg(const std::wstring& text);

    tund::OwnerPtr<Ui::VeskCollaborationLoginForm> m_ui;
};

} // namespace vesk
