#pragma once

namespace vesk {

/// The name under which the library files its commands, and the context of its texts.
inline constexpr wchar_t ModuleName[] = L"VeskROXInteraction";

} // namespace vesk
