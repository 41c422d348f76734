#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Narrow paths are UTF-8, and wherever this layer takes one, "\" separates like "/".
namespace os {

std::string ToNativePath(std::string path);

/// Removes the "." and ".." parts by their spelling alone: links are not resolved.
std::string CanonicalizePath(const std::string& path);

struct FileStatus
{
    std::int64_t size = 0;
    std::int64_t modifiedMs = 0;
};

/// Nothing when the path names no file or folder.
std::optional<FileStatus> GetFileStatus(const std::string& path);

} // namespace os
