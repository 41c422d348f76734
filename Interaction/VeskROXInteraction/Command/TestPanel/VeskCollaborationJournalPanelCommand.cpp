/*
 * Runs the journal dialog, after asking through the two overrides that running actions be popped
 * and the selection cleared. The command ends when the dialog does.
 */
#include "Dialog/TestPanel/VeskCollaborationJournalDialog.h"
#include "VeskCommandRegister.h"

#include <vesk/VeskCommandBase.h>

namespace vesk {

/// Opens the developers' test panel.
class CollaborationJournalPanelCommand : public VeskCommandBase
{
public:
    CollaborationJournalPanelCommand()
        : VeskCommandBase(L"yelCollaborationJournalPanelCommand")
    {}

    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool ShouldClearSelectionBeforeExecution() const override { return true; }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        // The dialog is a temporary, destroyed at the end of this statement, so a later run starts
        // with a new one.
        CollaborationJournalDialog().exec();
        return {};
    }
};

VESK_REGISTER_COMMAND(CollaborationJournalPanelCommand);

} // namespace vesk
