#include <os/Library.h>

#include <os/NativePath.h>
#include <os/Process.h>

#include <dlfcn.h>

namespace os {

void LibraryCloser::operator()(void* handle) const
{
    dlclose(handle);
}

Library LoadLibrary(const std::string& path)
{
    Library library(dlopen(ToNativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library)
        OutputDebugString(dlerror() + std::string("\n"));
    return library;
}

void* GetProcAddress(void* library, const char* name)
{
    return dlsym(library, name);
}

std::string GetModuleFileName(const void* address)
{
    Dl_info module = {};
    return dladdr(address, &module) && module.dli_fname ? module.dli_fname : "";
}

} // namespace os
