#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

protected:
    std::wstring m_path;
};

class DirectoryEntry : public FileInfo
{
public:
    using FileInfo::FileInfo;

    std::wstring GetName() const { return FilePath::GetFileName(m_path); }
    const std::wstring& GetFullName() const { return m_path; }
};

/// The entries of one folder, sorted by name, hidden ones included and "." and ".." not.
class DirectoryIterator
{
public:
    explicit DirectoryIterator(const std::wstring& folder);

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<DirectoryEntry> m_entries;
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
