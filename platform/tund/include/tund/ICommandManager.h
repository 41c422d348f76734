#pragma once

#include <tund/ICommand.h>

namespace tund {

/// Owns the commands. It can be used while a library is being loaded or unloaded.
class ICommandManager
{
public:
    static ICommandManager* Get();

    /// False, and the command is dropped, when its id is taken.
    bool RegisterCommand(const std::wstring& moduleName, OwnerPtr<ICommand> command);
    void UnregisterCommand(const std::wstring& commandId);

    ICommand* GetCommand(const std::wstring& commandId) const;

    /// The ids of one module's commands, or of all.
    std::vector<std::wstring> GetCommandIds(const std::wstring& moduleName = {}) const;

    /// Runs the command to its end, enabled or not, and starts the action that it returns. Calls nest.
    /// False when there is no such command.
    bool SendCommand(const std::wstring& commandId, const CommandParameters& parameters = {});

private:
    struct Entry
    {
        std::wstring moduleName;
        std::shared_ptr<ICommand> command;
    };

    void PrepareFor(const ICommand& command) const;

    std::map<std::wstring, Entry> m_commands;
    int m_depth = 0;
};

} // namespace tund
