/*
 * Hands the current document to UploadLevelImpl and shows a notice when that gives true; on false
 * the command adds no message of its own. ConfigCommandBase decides when it is offered, which is
 * while a work unit is open.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "ProjectConfig/VeskUploadLevelImpl.h"
#include "VeskCommandRegister.h"
#include "VeskTranslate.h"

#include <vesk/CollaborationMessageBox.h>

namespace vesk {
namespace {

class UploadCollaborationLevelCommand : public ConfigCommandBase
{
public:
    UploadCollaborationLevelCommand()
        : ConfigCommandBase(L"veskUploadCollaborationLevelCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        if (UploadLevelImpl::UploadLevel(GetCurrentDocument()))
            CollaborationMessageBox::ShowWeak(Tr(L"标高上传成功"), zelt::AnnouncementLevel::Success);
        return nullptr;
    }
};

VESK_REGISTER_COMMAND(UploadCollaborationLevelCommand);

} // namespace
} // namespace vesk
