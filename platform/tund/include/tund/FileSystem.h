#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>

namespace tund {

namespace FilePath {
/// The two parts with exactly one separator between them.
std::wstring Combine(const std::wstring& folder, const std::wstring& name);

/// Everything up to and including the last separator.
std::wstring GetDirectoryName(const std::wstring& path);
std::wstring GetFileName(const std::wstring& path);
std::wstring GetFileNameWithoutExtension(const std::wstring& path);
} // namespace FilePath

class FileInfo
{
public:
    explicit FileInfo(std::wstring path)
        : m_path(std::move(path))
    {}

    bool IsFile() const;
    std::int64_t Size() const;

private:
    std::wstring m_path;
};

namespace FileSystem {
std::wstring GetWorkingDirPath();
bool RemoveFile(const std::wstring& path);

/// Removes only an empty folder.
bool RemoveDir(const std::wstring& path);
} // namespace FileSystem

namespace FileUtility {
bool CreateDirectories(const std::wstring& path);

/// Copies a file, or what a folder holds, replacing the files that are there.
bool Copy(const std::wstring& from, const std::wstring& to);

/// Replaces the file atomically: after a failure the old one is still there.
bool Save(const std::wstring& path, const QByteArray& bytes, std::wstring* reason = nullptr);
std::optional<QByteArray> Load(const std::wstring& path, std::wstring* reason = nullptr);
} // namespace FileUtility

} // namespace tund
