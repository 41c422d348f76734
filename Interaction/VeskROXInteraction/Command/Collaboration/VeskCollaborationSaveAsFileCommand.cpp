#include "VeskCommandRegister.h"
#include "VeskGuard.h"

#include <vesk/VeskCommandBase.h>

namespace vesk {

/// Saves the current document to a file, through the host's own command.
class CollaborationSaveAsFileCommand : public VeskCommandBase
{
public:
    CollaborationSaveAsFileCommand()
        : VeskCommandBase(L"veskCollaborationSaveAsFileCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        VESK_CHECK(GetCurrentDocument(), "需要在文档环境操作。", return {});
        RunChildCommand(L"joSaveProjectAsCmd");
        return {};
    }
};

VESK_REGISTER_COMMAND(CollaborationSaveAsFileCommand);

} // namespace vesk
