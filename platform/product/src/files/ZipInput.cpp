/*
 * Unpacks a zip archive into a folder. OpenZipFile must succeed first; TakeAll then checks and
 * writes one entry at a time, and stops at the first that fails, leaving the earlier ones on the
 * disk.
 */
#include <vesk/ZipInput.h>

#include <rox/WholeFile.h>

#include <QDir>

#include <sys/stat.h>
#include <zip.h>

namespace vesk {
namespace {

bool IsLink(zip_t* archive, zip_uint64_t index)
{
    constexpr int UnixModeShift = 16;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // On Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifts to 0xA1FF, octal 120777, a
    // link. Other systems use these bits differently, hence the test of the system.
    return zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX &&
           S_ISLNK(attributes >> UnixModeShift);
}

/// False also when a link that is on the disk already would lead the path elsewhere.
bool StaysInside(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.startsWith('/') || QFileInfo(folder).isSymLink())
        return false;
    QString path = folder;
    // For "a/b.txt" both "a" and "a/b.txt" are looked at under the folder. A step that does not
    // exist yet is no link and passes.
    for (const QString& step : name.split('/', Qt::SkipEmptyParts)) {
        path += '/' + step;
        if (step == ".." || QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

bool TakeFile(zip_t* archive, zip_uint64_t index, const QString& path)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!member)
        return false;

    QByteArray content;
    char block[64 * 1024];
    for (;;) {
        const zip_int64_t size = zip_fread(member.get(), block, sizeof block);
        // The content is written once it has been read to the end, so a read error halfway writes
        // nothing.
        if (size == 0)
            return !rox::WriteWholeFile(path, content);
        if (size < 0)
            return false;
        content.append(block, static_cast<int>(size));
    }
}

} // namespace

bool ZipInput::OpenZipFile(const std::wstring& path)
{
    zip_t* archive = zip_open(QFile::encodeName(QString::fromStdWString(path)).constData(), ZIP_RDONLY, nullptr);
    // A failed open also lets go of the archive opened before.
    m_archive = archive ? std::shared_ptr<zip_t>(archive, zip_discard) : nullptr;
    return archive != nullptr;
}

bool ZipInput::TakeAll(const std::wstring& folder)
{
    const QString root = QString::fromStdWString(folder);
    zip_t* archive = m_archive.get();
    if (!archive || !QDir().mkpath(root))
        return false;

    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive, 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        // Backslashes become slashes before the check, so that it splits the name just as the path
        // is built. A name that can't be read comes out empty and is refused.
        const QString name = QString::fromUtf8(zip_get_name(archive, index, 0)).replace('\\', '/');
        if (IsLink(archive, index) || !StaysInside(root, name))
            return false;
        const QString path = root + '/' + name;
        if (name.endsWith('/') ? !QDir().mkpath(path) : !TakeFile(archive, index, path))
            return false;
    }
    return true;
}

} // namespace vesk
