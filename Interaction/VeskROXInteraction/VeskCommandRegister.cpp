#include "VeskCommandRegister.h"

#include <map>

std::vector<tund::OwnerPtr<tund::ICommand>>& GetRiCommandsToRegisterFW(const std::wstring& moduleName)
{
    static std::map<std::wstring, std::vector<tund::OwnerPtr<tund::ICommand>>> commandsByModule;
    return commandsByModule[moduleName];
}

vesk::VeskCommandRegister_DontUseDirectly::VeskCommandRegister_DontUseDirectly(const std::wstring& moduleName,
                                                                               tund::OwnerPtr<tund::ICommand> command)
{
    GetRiCommandsToRegisterFW(moduleName).push_back(std::move(command));
}
