#pragma once

#include <string>

namespace rox {

class IBaseConfigManager
{
public:
    static IBaseConfigManager* Get();

    /// The setting "client/environment", else "env" of sdk/rox_config.xml beside the executable.
    std::string GetEnvironment() const;
};

} // namespace rox
