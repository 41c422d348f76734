#include "Dialog/VeskSwitchDialog.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskTranslate.h"

#include <rox/IApplication.h>
#include <vesk/CollaborationLoginManager.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskZeltMainWindow.h>

namespace vesk {
namespace {

void ConfigAutoCache(bool enabled)
{
    rox::IApplication::Get()->SetAutoCache(enabled);
    if (rox::IApplication::Get()->GetAutoCache())
        CollaborationMessageBox::ShowWeak(Tr(L"您已开启自动缓存，系统将自动缓存您的每一步操作"),
                                          zelt::AnnouncementLevel::Success);
    else
        CollaborationMessageBox::ShowWeak(Tr(L"您已关闭自动缓存，请您及时保存或提交工作单元，以防数据丢失"),
                                          zelt::AnnouncementLevel::Warning);
}

} // namespace

class CollaborationAutoCacheDialog : public SwitchDialog
{
public:
    explicit CollaborationAutoCacheDialog(QWidget* parent)
        : SwitchDialog({"CollaborationAutoCacheDialog", "checkBox_autoCache", QTr(L"自动缓存设置"), QTr(L"自动缓存"),
                        QTr(L"开启设置后，系统将自动缓存您每一步操作")},
                       rox::IApplication::Get()->GetAutoCache(), ConfigAutoCache, parent)
    {}
};

/// Lets the user say whether unsaved edits are kept in the local cache.
class CollaborationAutoCacheSettingCommand : public VeskCollaborationCommandBase
{
public:
    CollaborationAutoCacheSettingCommand()
        : VeskCollaborationCommandBase(L"veskCollaborationAutoCacheSettingCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
    bool IsEnabledImpl() const override { return CollaborationLoginManager::Get()->GetIsLogged(); }
    bool IsVisibleImpl() const override { return IsEnabledImpl(); }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        CollaborationAutoCacheDialog(GetMainWindow()).exec();
        return {};
    }
};

VESK_REGISTER_COMMAND(CollaborationAutoCacheSettingCommand);

} // namespace vesk
