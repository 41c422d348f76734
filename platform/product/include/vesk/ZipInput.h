#pragma once

#include <memory>
#include <string>

struct zip;

namespace vesk {

/// Unpacks a zip archive.
class ZipInput
{
public:
    bool OpenZipFile(const std::wstring& path);

    /// Writes every member under its own path below the folder, replacing files that are there. Fails
    /// on a member that is absolute, a link, or would land outside the folder.
    bool TakeAll(const std::wstring& folder);

private:
    std::shared_ptr<zip> m_archive;
};

} // namespace vesk
