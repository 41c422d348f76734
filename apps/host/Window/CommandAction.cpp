/*
 * Turns one table entry into a QAction that looks its command up by id at every update, so the
 * command may be registered after the action is built. Update derives visibility and enabling from
 * the command and from what the entry needs. A trigger from a menu, button or shortcut goes
 * through Run, which updates once more before it runs the command.
 */
#include "CommandAction.h"

#include "Commands/HostCommand.h"

#include <tund/ICommandManager.h>
#include <tund/ISelection.h>
#include <zelt/Utility.h>
#include <zelt/WorkBench.h>

namespace host {

CommandAction::CommandAction(const CommandEntry& entry, QObject* parent)
    : QAction(QString::fromWCharArray(entry.label), parent)
    , m_entry(entry)
{
    setObjectName(QString::fromWCharArray(entry.id));
    setShortcut(QKeySequence(entry.shortcut));
    setVisible(false);
    connect(this, &QAction::triggered, this, &CommandAction::Run);
}

bool CommandAction::HasWhatItNeeds() const
{
    if (m_entry.needs == Needs::Nothing)
        return true;
    // A selection counts only while a document is shown, and for Needs::Document the selection is
    // not even looked at.
    return ShownDocument() && (m_entry.needs == Needs::Document || !tund::ISelection::Get()->GetElementIds().empty());
}

void CommandAction::Update()
{
    const tund::ICommand* command = tund::ICommandManager::Get()->GetCommand(m_entry.id);
    const bool visible = command && HasWhatItNeeds() && command->IsVisible();
    setVisible(visible);
    // `visible` has to come first: it is false for an unregistered command, which keeps the null
    // pointer from being followed.
    setEnabled(visible && !zelt::WorkBench::get()->isExecuting(m_entry.id) && command->IsEnabled());
}

void CommandAction::Run()
{
    Update();
    if (!isEnabled())
        return;
    zelt::Utility::setExecutingCommand(m_entry.id, true);
    RunCommand(m_entry.id);
    zelt::Utility::setExecutingCommand(m_entry.id, false);
}

} // namespace host
