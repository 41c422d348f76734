/*
 * Keeps the registered commands by id and runs them. SendCommand first brings selection, running
 * actions and notifications into the state the command asks for, then executes it and hands the
 * resulting action to ActionStack. The file also tracks the living edit modes, from which
 * CmdStatusUtils answers whether the current document is being edited.
 */
#include <tund/ICommandManager.h>

#include <tund/CmdStatusUtils.h>
#include <tund/HostEvents.h>
#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>

#include <QScopedValueRollback>

namespace tund {
namespace {

std::vector<const IEditMode*> activeEditModes;

} // namespace

ICommandManager* ICommandManager::Get()
{
    static ICommandManager manager;
    return &manager;
}

bool ICommandManager::RegisterCommand(const std::wstring& moduleName, OwnerPtr<ICommand> command)
{
    if (!command)
        return false;
    const std::wstring id = command->GetCommandId();
    // An id that is already taken keeps its first command, and the result is false.
    return m_commands.emplace(id, Entry{moduleName, std::move(command)}).second;
}

void ICommandManager::UnregisterCommand(const std::wstring& commandId)
{
    m_commands.erase(commandId);
}

ICommand* ICommandManager::GetCommand(const std::wstring& commandId) const
{
    const auto entry = m_commands.find(commandId);
    return entry == m_commands.end() ? nullptr : entry->second.command.get();
}

std::vector<std::wstring> ICommandManager::GetCommandIds(const std::wstring& moduleName) const
{
    std::vector<std::wstring> ids;
    for (const auto& [id, entry] : m_commands) {
        // An empty module name lists the commands of every module.
        if (moduleName.empty() || entry.moduleName == moduleName)
            ids.push_back(id);
    }
    return ids;
}

bool ICommandManager::SendCommand(const std::wstring& commandId, const CommandParameters& parameters)
{
    const auto entry = m_commands.find(commandId);
    if (entry == m_commands.end())
        return false;
    // Shares ownership for the whole run, so a command that gets unregistered while it executes
    // stays alive until the signal below has read its id.
    const std::shared_ptr<ICommand> command = entry->second.command;

    PrepareFor(*command);
    {
        const QScopedValueRollback running(m_depth, m_depth + 1);
        ActionStack::Get()->Start(command->ExecuteCommand(parameters));
    }
    // Sent once the command has returned and its action has been started; that action may still be
    // running on the stack.
    emit HostEvents::Get()->commandFinished(QString::fromStdWString(command->GetCommandId()));
    return true;
}

void ICommandManager::PrepareFor(const ICommand& command) const
{
    // A command that an action sends, as a press on a grip does, runs on top of that action.
    if (command.ShouldPopExistingActionsBeforeExecution() && !ActionStack::Get()->IsDispatching())
        ActionStack::Get()->CancelAll();
    if (command.ShouldClearSelectionBeforeExecution())
        ISelection::Get()->Clear();
    // Depth is above 0 for a command sent from within another, which therefore leaves the outer
    // command's messages standing.
    if (m_depth == 0 && command.ShouldClearNotificationMessagesBeforeExecution())
        emit HostEvents::Get()->notificationsCleared();
    if (command.ShouldEnableTransactionBackupBeforeExecution())
        IDatasetManager::Get()->CacheUnsavedEdits();
}

IEditMode::IEditMode(const IDocument& document)
    : m_documentId(document.GetRuntimeId())
{
    activeEditModes.push_back(this);
}

IEditMode::~IEditMode()
{
    activeEditModes.erase(std::find(activeEditModes.begin(), activeEditModes.end(), this));
}

const IEditMode* IEditMode::GetTopActiveEditMode(const IDocument* document)
{
    // Searches from the newest mode backwards. With modes opened for documents 1, 2 and 1 again,
    // document 1 gets the third; a null document matches none.
    const auto mode = std::find_if(activeEditModes.rbegin(), activeEditModes.rend(), [&](const IEditMode* active) {
        return document && active->m_documentId == document->GetRuntimeId();
    });
    return mode == activeEditModes.rend() ? nullptr : *mode;
}

bool CmdStatusUtils::IsInDocumentEnvironment()
{
    return IUiDocumentViewManager::Get()->GetCurrentUiDocument() != nullptr;
}

bool CmdStatusUtils::IsInProjectEnvironment()
{
    return IsInDocumentEnvironment();
}

bool CmdStatusUtils::IsInEditMode()
{
    return IEditMode::GetTopActiveEditMode(UiDocumentViewUtils::GetCurrentDocument()) != nullptr;
}

} // namespace tund
