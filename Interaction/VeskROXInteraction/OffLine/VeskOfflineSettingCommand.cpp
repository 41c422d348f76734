#include "Dialog/VeskSwitchDialog.h"
#include "VeskCommandRegister.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/QtZeltCollaborationPanel.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskZeltMainWindow.h>
#include <vesk/ZeltCollaborationPanel.h>

namespace vesk {
namespace {

void ConfigOffline(bool online)
{
    rox::IApplication::Get()->SetOnline(online);
    if (rox::IApplication::Get()->IsOnline())
        CollaborationMessageBox::ShowWeak(Tr(L"您已关闭离线模式"), zelt::AnnouncementLevel::Success);
    else
        CollaborationMessageBox::ShowWeak(Tr(L"您已开启离线模式"), zelt::AnnouncementLevel::Warning);

    // The page finds at once whether it reaches the service, instead of at its next request.
    if (QtZeltCollaborationPanel* panel = ZeltCollaborationPanel::getQtWidget())
        panel->onCheckNetwork();
}

} // namespace

/// Despite its name, the check box is checked for online.
class OfflineSettingDialog : public SwitchDialog
{
public:
    explicit OfflineSettingDialog(QWidget* parent)
        : SwitchDialog({"OfflineSettingDialog", "checkBox_offline", QTr(L"离线设置"), QTr(L"在线模式"),
                        QTr(L"关闭设置后，应用将处于离线状态")},
                       rox::IApplication::Get()->IsOnline(), ConfigOffline, parent)
    {}
};

/// Switches the collaboration client between its online and its offline mode.
class OfflineSettingCommand : public VeskCommandBase
{
public:
    OfflineSettingCommand()
        : VeskCommandBase(L"veskOfflineSettingCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
    bool IsEnabledImpl() const override { return CollaborationLoginManager::Get()->GetIsLogged(); }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        OfflineSettingDialog(GetMainWindow()).exec();
        return {};
    }
};

VESK_REGISTER_COMMAND(OfflineSettingCommand);

} // namespace vesk
