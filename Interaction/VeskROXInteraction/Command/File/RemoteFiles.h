#pragma once

#include <tund/CommandParameters.h>

#include <optional>

// What the commands for project files share.
namespace vesk {

/// Nothing when the parameter is missing; an empty text is a value.
std::optional<std::wstring> FindText(const tund::CommandParameters& parameters, const wchar_t* name);

/// From the last "." of the file-name part on, the dot included. Empty when that part has none.
std::wstring GetExtension(const std::wstring& path);

/// Makes a new folder below the project's in the client's cache, and gives the path that the file is to
/// have in it. Both texts come from outside: one that could lead elsewhere is refused, and nothing is made.
std::optional<std::wstring> GetTempCacheFilePath(const std::wstring& projectId, const std::wstring& fileName);

} // namespace vesk
