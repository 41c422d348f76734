/*
 * Builds a temporary folder tree and points the process at it through environment variables, which
 * its children inherit. The constructor first stores the root in a file-wide variable, from which
 * Path builds its results, so a Sandbox has to exist before Path or FillStore is called. The
 * variables for Qt have to be set before the application object and the browser engine start, as
 * they are read there.
 */
#include "Sandbox.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <unistd.h>

namespace support {
namespace {

QString sandboxRoot;

void CopyFolder(const QString& from, const QString& to)
{
    // Nothing is overwritten: a file that already exists at the target makes this throw.
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

/// What a host that was run from the build folder has left there.
bool IsLeftFromEarlierRun(const QString& name)
{
    return name == "Fonts" || name.startsWith("huxcore.");
}

void FillProgramFolder(const QString& folder)
{
    QDir().mkpath(folder);
    for (const QFileInfo& entry : QDir(VESK_BIN_DIR).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (IsLeftFromEarlierRun(entry.fileName()))
            continue;
        const QString target = folder + '/' + entry.fileName();
        // Folders usually carry the execute bit too, so they are told apart first. A folder that
        // was linked as a program would let writes through to the build folder.
        if (entry.isDir())
            CopyFolder(entry.filePath(), target);
        else if (entry.isExecutable())
            QFile::link(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

/// Where the desktop's settings put it, for QStandardPaths and the file dialogs.
void SetDownloadFolder(const QString& folder)
{
    QDir().mkpath(folder);
    QDir().mkpath(Sandbox::Path("xdg/config"));
    QFile places(Sandbox::Path("xdg/config/user-dirs.dirs"));
    if (places.open(QIODevice::WriteOnly))
        places.write("XDG_DOWNLOAD_DIR=\"" + QFile::encodeName(folder) + "\"\n");
}

} // namespace

Sandbox::Sandbox()
{
    sandboxRoot = m_root.path();
    QDir().mkpath(Path("home"));
    QDir().mkpath(Path("runtime"));
    // The XDG rules want a runtime folder that its owner alone can enter.
    QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FillProgramFolder(Path("app"));

    const std::pair<const char*, const char*> folders[] = {
        {"VESK_HOME", "home"},          {"VESK_STORE", "store"},         {"VESK_APP_DIR", "app"},
        {"XDG_DATA_HOME", "xdg/data"},  {"XDG_CACHE_HOME", "xdg/cache"}, {"XDG_CONFIG_HOME", "xdg/config"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& [variable, folder] : folders)
        qputenv(variable, QFile::encodeName(Path(folder)));
    SetDownloadFolder(Path("downloads"));

    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Chromium refuses to start as root while its own sandbox is on.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void Sandbox::FillStore()
{
    CopyFolder(VESK_DEMO_STORE, Path("store"));
}

QString Sandbox::Path(const QString& name)
{
    return sandboxRoot + '/' + name;
}

QString Sandbox::Program(const QString& name)
{
    return VESK_BIN_DIR "/" + name;
}

QString Sandbox::Source(const QString& path)
{
    return VESK_SOURCE_DIR "/" + path;
}

} // namespace support
