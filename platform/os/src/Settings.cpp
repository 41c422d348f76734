#include <os/Settings.h>

#include <os/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace os {
namespace {

/// Whether the value reads back from the file as it was set. Only the types that the file holds as their
/// own text are compared by it; of the others, that they are there.
bool ReadsBack(const QVariant& set, const QVariant& read)
{
    switch (set.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return set.toString() == read.toString();
    default:
        return read.isValid();
    }
}

/// Whether the file, read again, holds what the settings hold.
bool HoldsTheSame(const QString& path, const QSettings& settings)
{
    QSettings file(path, settings.format());
    file.setIniCodec(settings.iniCodec());
    QStringList keys = settings.allKeys();
    QStringList read = file.allKeys();
    keys.sort();
    read.sort();
    return keys == read && std::all_of(keys.begin(), keys.end(), [&](const QString& key) {
               return ReadsBack(settings.value(key), file.value(key));
           });
}

std::function<void()> beforeReadingBack;

/// Holds the folder of a settings file for one writer at a time, of any process, while it lives. The lock
/// of the folder leaves nothing beside the file and is taken on a full or read-only disk as well.
class FolderLock
{
public:
    explicit FolderLock(const QString& file)
    {
        const QString folder = QFileInfo(file).absolutePath();
        QDir().mkpath(folder); // As Qt would make it to write the file.
        m_descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_descriptor < 0)
            return;
        while (::flock(m_descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

private:
    int m_descriptor = -1;
};

struct SettingsFile : QSettings
{
    SettingsFile()
        : QSettings(HomeDirectory() + "/settings.ini", QSettings::IniFormat)
    {
        setIniCodec("UTF-8");
    }
};

} // namespace

QVariant GetSetting(const QString& key, const QVariant& fallback)
{
    return SettingsFile().value(key, fallback);
}

void SetSetting(const QString& key, const QVariant& value)
{
    SettingsFile settings;
    settings.setValue(key, value);
    SyncWhole(settings);
}

// Qt writes the file through a buffer whose failed write its commit does not see, and so puts a file that
// was cut short in place of the whole one. The file as it was is kept under a second name until the new
// one, read again under a third, holds what the settings hold.
// Other applications of the home write the same file. Qt reads it again before it writes, and merges its
// own changes into what another has written; the file is held from the keeping to the check, so that what
// is read back and put back is this writer's alone.
bool SyncWhole(QSettings& settings)
{
    static std::mutex oneAtATime;
    const std::lock_guard lock(oneAtATime);
    const FolderLock otherWriters(settings.fileName());
    const QByteArray path = QFile::encodeName(settings.fileName());
    // Each process has names of its own. The check is named anew each time, as Qt may take a file that it
    // has read before for unchanged by its size and its time.
    static int checks = 0;
    const QByteArray process = '.' + QByteArray::number(getpid());
    const QByteArray kept = path + process + ".kept";
    const QByteArray check = path + process + ".check" + QByteArray::number(++checks);
    ::unlink(kept.constData());
    const bool isKept = ::link(path.constData(), kept.constData()) == 0;

    settings.sync();
    bool isWhole = settings.status() == QSettings::NoError;
    if (const auto action = beforeReadingBack) // It may end itself.
        action();
    ::unlink(check.constData());
    if (isWhole && ::link(path.constData(), check.constData()) == 0) {
        isWhole = HoldsTheSame(QFile::decodeName(check), settings);
        ::unlink(check.constData());
    }
    if (!isWhole && isKept)
        ::rename(kept.constData(), path.constData());
    ::unlink(kept.constData());
    return isWhole;
}

void RunBeforeSettingsAreReadBack(std::function<void()> action)
{
    beforeReadingBack = std::move(action);
}

void KeepQtSettingsInHome()
{
    // Qt's dialogs ask for the native format, which falls back to the ini one only where it has no path.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, HomeDirectory());
}

} // namespace os
