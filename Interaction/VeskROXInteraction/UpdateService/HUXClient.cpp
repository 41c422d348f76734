#include "UpdateService/HUXClient.h"

#include "UpdateService/HuxLog.h"

#include <os/Library.h>
#include <os/NativePath.h>
#include <os/Registry.h>

#include <map>
#include <mutex>

namespace HUXCLIENT {
namespace {

using huxlog::GetLogger;
using huxlog::Log;

constexpr char RuntimeKey[] = R"(SOFTWARE\Tarvek\HUX\2.0)";
constexpr char FolderValue[] = "Path";
constexpr char LibraryInFolder[] = R"(\x64\huxcore.dll)";
constexpr int MaxFolderLength = 260;

// Made at load and so destroyed after the client: the core goes before the library that holds its code.
std::recursive_mutex modulesMutex;
std::map<std::string, os::Library> modules;

void* FindLoadedModule(const std::string& canonicalPath)
{
    const std::lock_guard lock(modulesMutex);
    const auto module = modules.find(canonicalPath);
    return module == modules.end() ? nullptr : module->second.get();
}

os::GetClassObjectFunction FindEntryPoint(void* module)
{
    void* address = os::GetProcAddress(module, "DllGetClassObject");
    if (!address)
        Log(GetLogger(), "get DllGetClassObject function failed");
    return reinterpret_cast<os::GetClassObjectFunction>(address);
}

bool ReadFolder(os::RegistryView view, const std::string& key, const std::string& value, std::string& folder)
{
    const bool isLastTry = view == os::RegistryView::Bits32;
    const char* next = isLastTry ? "" : ", try 32 bits";

    os::RegistryKey opened;
    if (const auto error = opened.Open(view, key); error != os::RegistryError::None) {
        Log(GetLogger(), "open hux key %s failed, error %d%s", key.c_str(), static_cast<int>(error), next);
        return false;
    }
    std::string path;
    if (const auto error = opened.Read(value, MaxFolderLength, path); error != os::RegistryError::None) {
        Log(GetLogger(), "read hux key %s failed, error %d%s", value.c_str(), static_cast<int>(error), next);
        return false;
    }
    if (!os::GetFileStatus(path)) {
        Log(GetLogger(), "file '%s' not exist%s", path.c_str(), isLastTry ? ", fatal error" : next);
        return false;
    }
    folder = path;
    return true;
}

} // namespace

HUXClient::HUXClient()
{
    Log(GetLogger(), "HUXClient ctor");
    Init();
}

HUXClient::~HUXClient()
{
    m_core.reset();
    huxlog::Trace("HUXClient dtor");
}

int HUXClient::AddRef()
{
    return ++m_references;
}

os::HRESULT HUXClient::CreateInstance(const os::Guid& classId, const os::Guid& interfaceId, void** object)
{
    return m_core ? m_core->CreateInstance(classId, interfaceId, object) : os::E_FAIL;
}

int HUXClient::Release()
{
    return --m_references;
}

void HUXClient::Init()
{
    std::string folder;
    if (!FindRuntimePath(RuntimeKey, FolderValue, folder))
        Log(GetLogger(), "read hux registry for path failed");
    else if (CreateCoreInstance(folder + LibraryInFolder, m_core))
        Log(GetLogger(), "create IHUXCore from huxcore OK");
}

IHUXClient* GetClient()
{
    // Its constructor starts the log writer, which therefore stops after it.
    static HUXClient client;
    client.AddRef();
    Log(GetLogger(), "get IHUXClient OK");
    return &client;
}

bool FindRuntimePath(const std::string& key, const std::string& value, std::string& folder)
{
    return ReadFolder(os::RegistryView::Bits64, key, value, folder) ||
           ReadFolder(os::RegistryView::Bits32, key, value, folder);
}

bool CreateCoreInstance(const std::string& libraryPath, os::ComPtr<IHUXCore>& core)
{
    const std::string path = os::CanonicalizePath(libraryPath);
    void* module = FindLoadedModule(path);
    if (module)
        Log(GetLogger(), "find a loaded module %p for %s, use this directly", module, path.c_str());
    else
        module = LoadModule(path);

    const os::GetClassObjectFunction getClassObject = module ? FindEntryPoint(module) : nullptr;
    if (!getClassObject)
        return false;

    void* object = nullptr;
    os::HRESULT result = getClassObject(IHUXCore::ClassId, os::IClassFactory::Id, &object);
    if (os::Failed(result) || !object) {
        Log(GetLogger(), "create class factory failed, ret 0x%08x", result);
        return false;
    }
    const os::ComPtr<os::IClassFactory> factory(static_cast<os::IClassFactory*>(object));

    object = nullptr;
    result = factory->CreateInstance(nullptr, IHUXCore::Id, &object);
    Log(GetLogger(), "create instance ret 0x%08x", result);
    core.reset(os::Failed(result) ? nullptr : static_cast<IHUXCore*>(object));
    return core != nullptr;
}

void* LoadModule(const std::string& path)
{
    const std::string canonicalPath = os::CanonicalizePath(path);
    const std::lock_guard lock(modulesMutex);
    if (void* module = FindLoadedModule(canonicalPath))
        return module;

    os::Library library = os::LoadLibrary(path);
    if (!library) {
        Log(GetLogger(), "LoadLibrary failed, error %d, path %s", os::ModuleNotFoundError, path.c_str());
        return nullptr;
    }
    if (!FindEntryPoint(library.get()))
        return nullptr;

    Log(GetLogger(), "load %s at %p", path.c_str(), library.get());
    return (modules[canonicalPath] = std::move(library)).get();
}

} // namespace HUXCLIENT
