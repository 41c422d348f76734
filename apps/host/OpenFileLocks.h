#pragma once

#include <os/FileLock.h>

#include <QObject>

#include <list>

namespace host {

/// Marks the files of the open documents as in use, so that no cleaning of temporary files takes them.
class OpenFileLocks : public QObject
{
public:
    OpenFileLocks();

private:
    void Renew();

    std::list<os::FileLock> m_locks;
};

} // namespace host
