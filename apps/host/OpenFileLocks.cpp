#include "OpenFileLocks.h"

#include <tund/HostEvents.h>
#include <tund/IDocumentManager.h>

namespace host {

// Commands open, save and close documents, and each save puts a new file in the old one's place.
OpenFileLocks::OpenFileLocks()
{
    connect(tund::HostEvents::Get(), &tund::HostEvents::commandFinished, this, &OpenFileLocks::Renew);
}

void OpenFileLocks::Renew()
{
    std::list<os::FileLock> locks;
    for (const tund::IDocument* document : tund::IDocumentManager::Get()->GetAllDocuments()) {
        if (!document->GetFilePath().empty())
            locks.emplace_back(QString::fromStdWString(document->GetFilePath()));
    }
    m_locks.swap(locks);
}

} // namespace host
