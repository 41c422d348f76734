/*
 * Closes the UI documents through the close strategy, after waiting for a running upload if a
 * journal is being replayed.
 */
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ROXSettings/CollaborationUiDocumentCloseStrategy.h"
#include "ROXSettings/VeskCollaborationPanelManager.h"
#include "VeskCommandRegister.h"

#include <tund/JournalUtils.h>
#include <vesk/VeskCommandBase.h>

#include <thread>

namespace vesk {

/// Closes what is open, asking about unsaved edits. It needs no network.
class CloseDatasetCommand : public VeskCommandBase
{
public:
    CloseDatasetCommand()
        : VeskCommandBase(L"veskCloseDatasetCommand")
    {}

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool IsVisibleImpl() const override { return IsShownWorkUnit(GetCurrentDocument()); }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        // Outside a replay the first test fails at once and nothing waits, even during an upload.
        // In a replay this blocks the calling thread, looking again about every 20 ms, until the
        // upload is over, so the documents close only after it.
        while (tund::JournalUtils::IsInReplay() && CollaborationPanelManager::IsDatasetUploading(nullptr))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        CollaborationUiDocumentCloseStrategy().CloseAllUiDocuments();
        return {};
    }
};

VESK_REGISTER_COMMAND(CloseDatasetCommand);

} // namespace vesk
