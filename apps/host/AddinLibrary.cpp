/*
 * Loads the add-in's shared library and looks up its entry points by name.
 */
#include "AddinLibrary.h"

#include <os/Paths.h>

namespace host {
namespace {

template <class Function>
bool Resolve(const os::Library& library, const char* name, Function*& function)
{
    function = reinterpret_cast<Function*>(os::GetProcAddress(library.get(), name));
    return function != nullptr;
}

} // namespace

QString AddinLibrary::DefaultPath()
{
    return os::ExecutableDirectory() + "/VeskROXInteraction.so";
}

AddinLibrary::AddinLibrary(const QString& path)
{
    os::Library library = os::LoadLibrary(path.toStdString());
    // The handle is kept only once all four names are resolved, so IsLoaded() vouches for every
    // pointer. After a failure some may be set already, and none may be called.
    if (library && Resolve(library, "InitializeAddin", m_entryPoints.initializeAddin) &&
        Resolve(library, "UnInitializeAddin", m_entryPoints.unInitializeAddin) &&
        Resolve(library, "InitializeCollaborationPanel", m_entryPoints.initializePanel) &&
        Resolve(library, "DestroyCollaborationPanel", m_entryPoints.destroyPanel))
        m_library = std::move(library);
}

} // namespace host
