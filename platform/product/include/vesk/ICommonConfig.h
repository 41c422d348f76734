#pragma once

#include <string>

namespace vesk::ICommonConfig {

/// The name under which the update service knows the product.
inline std::wstring GetProductIdentity()
{
    return L"VESK";
}

} // namespace vesk::ICommonConfig
