#pragma once

#include <memory>
#include <string>

namespace os {

/// The error number of every library that cannot be loaded.
inline constexpr int ModuleNotFoundError = 126;

struct LibraryCloser
{
    void operator()(void* handle) const;
};

/// A loaded library, freed with its owner.
using Library = std::unique_ptr<void, LibraryCloser>;

/// Null when the library cannot be loaded. The reason goes to the debugger output.
Library LoadLibrary(const std::string& path);

/// Null when the library does not export the name.
void* GetProcAddress(void* library, const char* name);

/// The file of the program or library that holds the code or data at `address`.
std::string GetModuleFileName(const void* address);

} // namespace os
