/*
 * Gives two page commands a button each in the host. The shared base decides when a button is
 * shown and enabled, and on a click passes the stored target id to RunChildCommand; the work
 * itself is left to that target. The derived classes supply the pair of ids, and the save button
 * also narrows when it is enabled.
 */
#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"

#include <tund/CmdStatusUtils.h>
#include <tund/IDocument.h>

namespace vesk {

/// The host's button for a command that the page runs by id.
class ByClientCommand : public VeskCollaborationCommandBase
{
protected:
    ByClientCommand(const std::wstring& commandId, std::wstring targetId)
        : VeskCollaborationCommandBase(commandId, /*modifiesDocument=*/true)
        , m_targetId(std::move(targetId))
    {}

    bool IsEnabledImpl() const override
    {
        const tund::IDocument* document = GetCurrentDocument();
        // The null test comes first because the checks after it read the document. A read-only
        // document, an open edit mode or an example dataset each disable the button.
        return document && !document->IsReadOnly() && tund::CmdStatusUtils::IsInDocumentEnvironment() &&
               !tund::CmdStatusUtils::IsInEditMode() && !CollaborationCommandUtils::IsExampleDataset(document);
    }

private:
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool IsVisibleImpl() const override { return IsShownWorkUnit(GetCurrentDocument()); }

    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        if (!GetCurrentDocument())
            VESK_WARN("Active Document为空");
        RunChildCommand(m_targetId);
        return {};
    }

    std::wstring m_targetId;
};

class PublishDatasetByClienetCommand : public ByClientCommand
{
public:
    PublishDatasetByClienetCommand()
        : ByClientCommand(L"veskPublishDatasetByClientCommand", L"PublishDatasetCmd")
    {}
};

class SaveDatasetByClientCommand : public ByClientCommand
{
public:
    SaveDatasetByClientCommand()
        : ByClientCommand(L"veskSaveDatasetByClientCommand", L"SyncToCloudCmd")
    {}

private:
    bool IsEnabledImpl() const override
    {
        // Repeats the condition for visibility, so this button is also disabled wherever it is
        // hidden. The publish button has only the base's conditions.
        return IsShownWorkUnit(GetCurrentDocument()) && ByClientCommand::IsEnabledImpl();
    }
};

VESK_REGISTER_COMMAND(PublishDatasetByClienetCommand);
VESK_REGISTER_COMMAND(SaveDatasetByClientCommand);

} // namespace vesk
