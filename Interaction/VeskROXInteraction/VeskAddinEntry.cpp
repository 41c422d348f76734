#include "VeskAddinEntry.h"

#include "VeskCommandRegister.h"
#include "VeskGuard.h"

#include <tund/ICommandManager.h>

#include <utility>

namespace {

void InitCommands()
{
    for (auto& command : std::exchange(GetRiCommandsToRegisterFW(vesk::ModuleName), {})) {
        VESK_CHECK(command, "pCmd为空", continue);
        tund::ICommandManager::Get()->RegisterCommand(vesk::ModuleName, std::move(command));
    }
}

} // namespace

void InitializeAddin()
{
    InitCommands();
}

void UnInitializeAddin() {}
