#pragma once

#include <tund/CommandParameters.h>
#include <tund/IAction.h>

namespace tund {

class ICommand
{
public:
    virtual ~ICommand() = default;

    virtual const std::wstring& GetCommandId() const = 0;

    /// Both speak for menus only: a command that is sent by id runs regardless.
    virtual bool IsEnabled() const = 0;
    virtual bool IsVisible() const = 0;

    /// The action to start, or none.
    virtual OwnerPtr<IAction> ExecuteCommand(const CommandParameters& parameters) = 0;

    virtual bool ShouldPopExistingActionsBeforeExecution() const = 0;
    virtual bool ShouldClearSelectionBeforeExecution() const = 0;
    virtual bool ShouldClearNotificationMessagesBeforeExecution() const = 0;

    /// Whether unsaved edits go to the local cache first.
    virtual bool ShouldEnableTransactionBackupBeforeExecution() const = 0;
};

class CommandBase : public ICommand
{
public:
    explicit CommandBase(std::wstring commandId)
        : m_commandId(std::move(commandId))
    {}

    const std::wstring& GetCommandId() const override { return m_commandId; }
    bool IsEnabled() const override { return true; }
    bool IsVisible() const override { return true; }
    bool ShouldPopExistingActionsBeforeExecution() const override { return true; }
    bool ShouldClearSelectionBeforeExecution() const override { return false; }
    bool ShouldClearNotificationMessagesBeforeExecution() const override { return true; }
    bool ShouldEnableTransactionBackupBeforeExecution() const override { return false; }

private:
    std::wstring m_commandId;
};

} // namespace tund
