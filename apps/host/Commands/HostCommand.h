#pragma once

#include <tund/CommandParameters.h>

#include <functional>

namespace tund {
class IDocument;
}

namespace host {

/// One of the host's own commands, as data.
struct HostCommand
{
    const wchar_t* id;
    std::function<void(const tund::CommandParameters&)> execute;
    bool (*isEnabled)() = nullptr;
    bool (*isVisible)() = nullptr;
};

void Register(std::initializer_list<HostCommand> commands);

void RegisterFileCommands();
void RegisterDisplayCommands();
void RegisterEditCommands();
void RegisterToolCommands();

/// Runs a command for a person: it goes into the journal first.
bool RunCommand(const std::wstring& commandId, const tund::CommandParameters& parameters = {});

/// The document of the view in front. Null on the start page.
tund::IDocument* ShownDocument();

bool IsWorkUnit(const tund::IDocument& document);

} // namespace host
