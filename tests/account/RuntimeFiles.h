/*
 * Prepares the registry files and the update list that the runtime loader reads, and returns the
 * log and staged packages as text for comparison. Install clears both registry views before it
 * registers the 64-bit one, so no entry from an earlier step remains.
 */
#pragma once

#include "support/Sandbox.h"

#include <os/Paths.h>
#include <os/Registry.h>

#include <QFile>
#include <gtest/gtest.h>

// The sandbox's own copy of the component runtime, its registry entry and its log.
namespace runtime {

inline void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(content);
}

inline std::string Read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
}

inline QString Folder()
{
    return os::ExecutableDirectory() + "/hux";
}

inline void Register(os::RegistryView view, const QString& folder)
{
    // The foreign section with its own Path, the lower-case names and the mixed line endings make
    // the lookup prove that it picks the right section regardless of case.
    Write(os::RegistryFile(view), "[Other]\nPath=/\n[software\\tarvek\\hux\\2.0]\r\npath=" + folder.toUtf8() + "\r\n");
}

inline void Unregister()
{
    QFile::remove(os::RegistryFile(os::RegistryView::Bits64));
    QFile::remove(os::RegistryFile(os::RegistryView::Bits32));
}

inline void Install(const QByteArray& updateList = {})
{
    Unregister();
    Register(os::RegistryView::Bits64, Folder());
    // An empty list writes nothing, and a list that is already there stays.
    if (!updateList.isEmpty())
        Write(Folder() + "/updates.json", updateList);
}

inline std::string Log()
{
    return Read(os::ExecutableDirectory() + "/huxcore.1.txt");
}

inline std::string Staged(const QString& package)
{
    return Read(os::HomeDirectory() + "/updates/" + package);
}

} // namespace runtime
