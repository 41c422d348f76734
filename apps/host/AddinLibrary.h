#pragma once

#include <os/Library.h>

#include <QString>

namespace vesk {
struct AppVersion;
}

namespace host {

struct AddinEntryPoints
{
    void (*initializeAddin)();
    void (*unInitializeAddin)();
    bool (*initializePanel)(const wchar_t* appName, const vesk::AppVersion* version);
    void (*destroyPanel)();
};

/// The add-in's shared library. It has to outlive the Application that runs it.
class AddinLibrary
{
public:
    /// VeskROXInteraction.so beside the executable.
    static QString DefaultPath();

    explicit AddinLibrary(const QString& path = DefaultPath());

    /// False when the file is no library, or lacks an entry point.
    bool IsLoaded() const { return m_library != nullptr; }
    const AddinEntryPoints& GetEntryPoints() const { return m_entryPoints; }

private:
    os::Library m_library;
    AddinEntryPoints m_entryPoints{};
};

} // namespace host
