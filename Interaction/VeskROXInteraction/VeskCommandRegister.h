#pragma once

#include "VeskExport.h"
#include "VeskModule.h"

#include <tund/ICommand.h>

#include <vector>

/// The commands that were filed under a module's name and not yet handed to the host.
VESK_EXPORT std::vector<tund::OwnerPtr<tund::ICommand>>& GetRiCommandsToRegisterFW(const std::wstring& moduleName);

namespace vesk {

/// Files a command while the library is being loaded. Use VESK_REGISTER_COMMAND.
class VESK_EXPORT VeskCommandRegister_DontUseDirectly
{
public:
    VeskCommandRegister_DontUseDirectly(const std::wstring& moduleName, tund::OwnerPtr<tund::ICommand> command);
};

} // namespace vesk

/// Stands once beside each command class, in the class's own namespace.
#define VESK_REGISTER_COMMAND(Class)                                                                                   \
    static const vesk::VeskCommandRegister_DontUseDirectly registrationOf##Class(vesk::ModuleName,                     \
                                                                                 tund::MakeOwner<Class>())
