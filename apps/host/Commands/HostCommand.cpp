/*
 * Wraps command definitions, given as data, in objects that the command manager can register and
 * run, and holds helpers that other host code shares. Register copies each definition into its own
 * Command, which asks the definition's conditions both for display and again on execution.
 * RunCommand first writes a journal record and then sends the command, so only commands sent
 * through it are recorded here.
 */
#include "HostCommand.h"

#include <tund/ICommandManager.h>
#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/JournalUtils.h>

namespace host {
namespace {

class Command : public tund::CommandBase
{
public:
    explicit Command(const HostCommand& definition)
        : CommandBase(definition.id)
        , m_definition(definition)
    {}

    // A definition without a condition counts as enabled; the null pointer is tested before it is
    // called.
    bool IsEnabled() const override { return !m_definition.isEnabled || m_definition.isEnabled(); }
    bool IsVisible() const override { return !m_definition.isVisible || m_definition.isVisible(); }

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        // A journal or another command may send it at any time, and its body relies on its conditions.
        if (IsVisible() && IsEnabled())
            m_definition.execute(parameters);
        // No action is handed back, whether or not the body ran.
        return {};
    }

private:
    HostCommand m_definition;
};

} // namespace

void Register(std::initializer_list<HostCommand> commands)
{
    for (const HostCommand& command : commands)
        tund::ICommandManager::Get()->RegisterCommand(L"VeskHost", tund::MakeOwner<Command>(command));
}

bool RunCommand(const std::wstring& commandId, const tund::CommandParameters& parameters)
{
    auto record = tund::IJournalCommandData::Create();
    record->SetCommandId(commandId);
    record->SetCommandParameters(parameters);
    tund::JournalUtils::RecordCommand(std::move(record));
    return tund::ICommandManager::Get()->SendCommand(commandId, parameters);
}

tund::IDocument* ShownDocument()
{
    const tund::IUiDocument* shown = tund::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    return shown ? shown->GetDocument() : nullptr;
}

bool IsWorkUnit(const tund::IDocument& document)
{
    // A document counts as a work unit when the dataset manager has a dataset for it.
    return tund::IDatasetManager::Get()->GetDataset(&document) != nullptr;
}

} // namespace host
