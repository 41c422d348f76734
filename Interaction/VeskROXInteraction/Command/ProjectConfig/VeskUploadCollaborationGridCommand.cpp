/*
 * Runs the same grid load as UpdateGridCommand, but answers the page with Cancelled, Success or
 * Failure.
 */
#include "Command/ProjectConfig/VeskConfigCommandBase.h"

#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"

namespace vesk {
namespace {

/// Despite its id it uploads nothing: it reloads the project's grids, and tells the page how that ended.
class UploadCollaborationGridCommand : public ConfigCommandBase
{
public:
    UploadCollaborationGridCommand()
        : ConfigCommandBase(L"veskUploadCollaborationGridCommand")
    {}

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        using Result = ProjectItemUpdateResult;

        const auto result = LoadIntoWorkUnit(L"更新项目轴网", CollaborationCommandUtils::LoadProjectGridConfigs);
        // Without a result, one of the checks in the base ended the run, and there is no outcome
        // to pass on.
        if (!result)
            return nullptr;
        // Stopped is picked out first, because Announce would count it as a failure. In the other
        // cases the notice appears only if SetPanelResult returns true.
        if (result == Result::Stopped)
            SetPanelResult(CmdExecuteResult::Cancelled);
        else if (SetPanelResult(result == Result::Success ? CmdExecuteResult::Success : CmdExecuteResult::Failure))
            Announce(*result, L"轴网更新成功", L"轴网更新失败");
        return nullptr;
    }
};

VESK_REGISTER_COMMAND(UploadCollaborationGridCommand);

} // namespace
} // namespace vesk
