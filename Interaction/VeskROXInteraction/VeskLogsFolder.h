#pragma once

#include <string>

namespace vesk {

/// A path in the logs folder that no file has yet: "A.ext", else "A(2).ext" and so on. Separators and
/// control characters in the name, which comes from outside, become "_". A name longer than the file
/// system takes is shortened, and the number then keeps it apart from others that begin alike.
std::wstring GetFreePathInLogsFolder(std::wstring name, const std::wstring& extension);

} // namespace vesk
