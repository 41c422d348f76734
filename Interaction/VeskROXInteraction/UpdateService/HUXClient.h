#pragma once

#include <hux/IHUXCore.h>

#include <atomic>
#include <string>

// Finds and loads the component runtime, which is installed separately. Failures go to the log only.
namespace HUXCLIENT {

class IHUXClient
{
public:
    virtual int AddRef() = 0;
    virtual os::HRESULT CreateInstance(const os::Guid& classId, const os::Guid& interfaceId, void** object) = 0;
    virtual int Release() = 0;

protected:
    ~IHUXClient() = default;
};

/// Creates components through the runtime's core. Its reference count never deletes it.
class HUXClient final : public IHUXClient
{
public:
    HUXClient();
    ~HUXClient();

    int AddRef() override;
    os::HRESULT CreateInstance(const os::Guid& classId, const os::Guid& interfaceId, void** object) override;
    int Release() override;

private:
    void Init();

    std::atomic<int> m_references{0};
    os::ComPtr<IHUXCore> m_core;
};

/// The one client of the process, with a reference added. The runtime is looked for only once.
IHUXClient* GetClient();

/// Reads the runtime's folder from the 64-bit view of the registry, else from the 32-bit view.
bool FindRuntimePath(const std::string& key, const std::string& value, std::string& folder);

bool CreateCoreInstance(const std::string& libraryPath, os::ComPtr<IHUXCore>& core);

/// Loads a component library once; it stays loaded as long as this library. Null on failure.
void* LoadModule(const std::string& path);

} // namespace HUXCLIENT
