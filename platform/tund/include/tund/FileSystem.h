#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <memory>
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

/// A name for an id from outside, which cannot lead out of its folder. The empty id is "local".
std::wstring AsFileName(const std::wstring& id);
} // namespace FilePath

class FileInfo
{
public:
    explicit FileInfo(std::wstring path)
        : m_path(std::move(path))
    {}

    /// Both follow symbolic links.
    bool IsFile() const;
    bool IsDirectory() const;

    bool IsSymbolicLink() const;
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
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

/// Where a file dialog starts: the folder in which the person last chose a file, or before that their
/// download folder, never the folder that the program was started from.
std::wstring GetWorkingDirPath();

/// Remembers the folder of a chosen file for GetWorkingDirPath, also in later runs.
void SetWorkingDirPath(const std::wstring& folder);

/// The folder of an application's temporary data. Work, settings and logs lie elsewhere.
std::wstring GetLocalAppDataDirPath(const std::wstring& appName);

/// Takes the modes of fopen. Null also for a file that is in use, that is, on which a lock is held.
File OpenFile(const std::wstring& path, const char* mode);

bool RemoveFile(const std::wstring& path);

/// Removes only an empty folder.
bool RemoveDir(const std::wstring& path);
} // namespace FileSystem

namespace FileUtility {
/// Makes the folder and those above it that are missing. The reason of a failure is the person's.
bool CreateDirectories(const std::wstring& path, std::wstring* reason = nullptr);

/// Removes a file or a whole tree. Of a symbolic link only the link goes.
bool RemoveAll(const std::wstring& path);

/// Copies a file, or what a folder holds, replacing the files that are there.
bool Copy(const std::wstring& from, const std::wstring& to);

/// Replaces the file atomically, and answers true only once all of the bytes are on the disk: after a
/// failure the old one is still there, and nothing beside it. Missing folders are made. The reason of a
/// failure is the person's, and names the file.
bool Save(const std::wstring& path, const QByteArray& bytes, std::wstring* reason = nullptr);
std::optional<QByteArray> Load(const std::wstring& path, std::wstring* reason = nullptr);
} // namespace FileUtility

} // namespace tund
