/*
 * Builds the host application around the add-in's four entry points, passed as ordinary functions,
 * and gives the caller ownership.
 */
#include "LinkedAddin.h"

#include "ROXSettings/VeskCollaborationPanelManager.h"
#include "VeskAddinEntry.h"

namespace support {

std::unique_ptr<host::Application> StartHost()
{
    return std::make_unique<host::Application>(host::AddinEntryPoints{
        InitializeAddin, UnInitializeAddin, InitializeCollaborationPanel, DestroyCollaborationPanel});
}

} // namespace support
