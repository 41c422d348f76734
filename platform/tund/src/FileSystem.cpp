/*
 * Wraps Qt, the C library and the standard filesystem behind functions that take wide-string paths
 * with forward slashes. The path functions work on text alone, while the others touch the disk.
 * Failures come back as false, null or an empty optional, in some cases with a reason for the
 * user. Copy is built on Load, Save and CreateDirectories.
 */
#include <tund/FileSystem.h>

#include <os/FileLock.h>
#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/FileFailure.h>
#include <rox/WholeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>

namespace tund {
namespace {

constexpr wchar_t Separator = L'/';
constexpr char LastFolderKey[] = "files/lastFolder";

QString ToQt(const std::wstring& path)
{
    return QString::fromStdWString(path);
}

void Explain(const QFileDevice& file, std::wstring* reason)
{
    // Both values go into a single arg call, so a "%2" within the file name is not taken for a
    // placeholder.
    if (reason)
        *reason = QString("无法读取文件%1：%2").arg(file.fileName(), rox::DescribeReadFailure(file)).toStdWString();
}

} // namespace

std::wstring FilePath::Combine(const std::wstring& folder, const std::wstring& name)
{
    if (folder.empty())
        return name;
    // Slashes are trimmed where the parts meet, so "a//" and "/b" give "a/b". For the folder "/",
    // nothing is left to keep and the result is "/b".
    const size_t nameStart = std::min(name.find_first_not_of(Separator), name.size());
    return folder.substr(0, folder.find_last_not_of(Separator) + 1) + Separator + name.substr(nameStart);
}

std::wstring FilePath::GetDirectoryName(const std::wstring& path)
{
    // The trailing slash stays: "a/b.txt" gives "a/". Without a slash, rfind returns npos, which
    // wraps to 0 when 1 is added, so the result is empty.
    return path.substr(0, path.rfind(Separator) + 1);
}

std::wstring FilePath::GetFileName(const std::wstring& path)
{
    return path.substr(path.rfind(Separator) + 1);
}

std::wstring FilePath::GetFileNameWithoutExtension(const std::wstring& path)
{
    const std::wstring name = GetFileName(path);
    // Cuts at the last dot, so "x.tar.gz" gives "x.tar" and ".profile" gives an empty name. A name
    // without a dot is kept whole.
    return name.substr(0, name.rfind(L'.'));
}

std::wstring FilePath::AsFileName(const std::wstring& id)
{
    // Dots are encoded as well, which Qt would otherwise leave alone. This turns ".." into
    // "%2E%2E", a plain name instead of the parent folder, and "a/b" into "a%2Fb".
    return id.empty() ? L"local" : QString(QUrl::toPercentEncoding(ToQt(id), {}, ".")).toStdWString();
}

bool FileInfo::IsFile() const
{
    return QFileInfo(ToQt(m_path)).isFile();
}

bool FileInfo::IsDirectory() const
{
    return QFileInfo(ToQt(m_path)).isDir();
}

bool FileInfo::IsSymbolicLink() const
{
    return QFileInfo(ToQt(m_path)).isSymbolicLink();
}

std::int64_t FileInfo::Size() const
{
    return QFileInfo(ToQt(m_path)).size();
}

DirectoryIterator::DirectoryIterator(const std::wstring& folder)
{
    // To QDir, an empty path is the current folder.
    if (folder.empty())
        return;
    // On Unix, the System flag adds broken symbolic links and special files, which would otherwise
    // be missing.
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(ToQt(folder)).entryList(everything, QDir::Name))
        m_entries.emplace_back(FilePath::Combine(folder, name.toStdWString()));
}

std::wstring FileSystem::GetWorkingDirPath()
{
    const QString last = os::GetSetting(LastFolderKey).toString();
    // The remembered folder may have been deleted or unmounted since, so it is used only while it
    // exists.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last.toStdWString();

    // As a browser does, the download folder is made when it is missing.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return (QDir().mkpath(downloads) ? downloads : QDir::homePath()).toStdWString();
}

void FileSystem::SetWorkingDirPath(const std::wstring& folder)
{
    os::SetSetting(LastFolderKey, ToQt(folder));
}

std::wstring FileSystem::GetLocalAppDataDirPath(const std::wstring& appName)
{
    return os::HomeDirectory().toStdWString() + L"/appdata/" + FilePath::AsFileName(appName);
}

FileSystem::File FileSystem::OpenFile(const std::wstring& path, const char* mode)
{
    File file(std::fopen(QFile::encodeName(ToQt(path)).constData(), mode), std::fclose);
    // A file locked by others is closed again, so the caller gets null just as when opening fails.
    if (file && os::IsLockedByOthers(fileno(file.get())))
        file.reset();
    return file;
}

bool FileSystem::RemoveFile(const std::wstring& path)
{
    return QFile::remove(ToQt(path));
}

bool FileSystem::RemoveDir(const std::wstring& path)
{
    // Removes an empty folder only; RemoveAll takes the contents too.
    return QDir().rmdir(ToQt(path));
}

bool FileUtility::CreateDirectories(const std::wstring& path, std::wstring* reason)
{
    const std::optional<QString> failure = rox::MakeFolder(ToQt(path));
    if (failure && reason)
        *reason = failure->toStdWString();
    return !failure;
}

bool FileUtility::RemoveAll(const std::wstring& path)
{
    std::error_code error;
    // A path that does not exist is no error here, so the result is still true. Symbolic links are
    // removed, not followed.
    std::filesystem::remove_all(QFile::encodeName(ToQt(path)).constData(), error);
    return !error;
}

bool FileUtility::Copy(const std::wstring& from, const std::wstring& to)
{
    if (!QFileInfo(ToQt(from)).isDir()) {
        const std::optional<QByteArray> bytes = Load(from);
        return bytes && Save(to, *bytes);
    }
    bool copied = CreateDirectories(to);
    for (const QString& entry : QDir(ToQt(from)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const std::wstring name = entry.toStdWString();
        // The recursive call stands before "copied", so after one failure the remaining entries
        // are still copied and the result is false.
        copied = Copy(FilePath::Combine(from, name), FilePath::Combine(to, name)) && copied;
    }
    return copied;
}

bool FileUtility::Save(const std::wstring& path, const QByteArray& bytes, std::wstring* reason)
{
    const std::optional<QString> failure = rox::WriteWholeFile(ToQt(path), bytes);
    if (failure && reason)
        *reason = failure->toStdWString();
    return !failure;
}

std::optional<QByteArray> FileUtility::Load(const std::wstring& path, std::wstring* reason)
{
    QFile file(ToQt(path));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        // A failed readAll just returns fewer bytes, so the error state is what tells a partial
        // read from a complete one.
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    Explain(file, reason);
    return std::nullopt;
}

} // namespace tund
