#include <os/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace os {
namespace {

QString FromEnvironmentOr(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? fallback : QDir(value).absolutePath();
}

QString DataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vesk";
}

} // namespace

QString HomeDirectory()
{
    return FromEnvironmentOr("VESK_HOME", DataDirectory() + "/home");
}

QString StoreDirectory()
{
    return FromEnvironmentOr("VESK_STORE", DataDirectory() + "/store");
}

QString ExecutableDirectory()
{
    // QCoreApplication cannot be asked: libraries need the folder while they are being loaded.
    static const QString installed = QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
    return FromEnvironmentOr("VESK_APP_DIR", installed);
}

QString HomeSubdirectory(const QString& name)
{
    const QString path = HomeDirectory() + '/' + name;
    QDir().mkpath(path);
    return path;
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

} // namespace os
