#include "OffLine/VeskOfflineLoadDialog.h"
#include "VeskCommandRegister.h"

#include <vesk/VeskCommandBase.h>

namespace vesk {

/// Shows what the offline cache holds. It needs neither a login nor the network.
class OfflineLoadCommand : public VeskCommandBase
{
public:
    OfflineLoadCommand()
        : VeskCommandBase(L"veskOfflineLoadCommand")
    {}

private:
    bool ShouldClearSelectionBeforeExecution() const override { return true; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        VeskOfflineLoadDialog().exec();
        return {};
    }
};

VESK_REGISTER_COMMAND(OfflineLoadCommand);

} // namespace vesk
