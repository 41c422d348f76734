#pragma once

#include <QString>
#include <QTemporaryDir>

namespace support {

/// A temporary home, store and program folder, to which it points this process and its children.
/// The program folder holds copies of the installed data files and links to the programs. The
/// person's download folder is "downloads" inside it.
class Sandbox
{
public:
    Sandbox();

    /// Gives the store the demo project. To be called before anything has used the store.
    static void FillStore();

    /// A path inside the sandbox, for a test's own files.
    static QString Path(const QString& name);

    /// A built program or library, by its file name.
    static QString Program(const QString& name);

    /// A path inside the repository.
    static QString Source(const QString& path);

private:
    QTemporaryDir m_root;
};

} // namespace support
