#include "Component.h"
#include "UpdateService.h"

#include <hux/IHUXCore.h>

namespace hux {
namespace {

class Core : public Component<IHUXCore>
{
    os::HRESULT CreateInstance(const os::Guid& classId, const os::Guid& interfaceId, void** object) override
    {
        return Create<UpdateService>(classId == IQornClient2::ClassId, interfaceId, object);
    }
};

class CoreFactory : public Component<os::IClassFactory>
{
    os::HRESULT CreateInstance(os::IUnknown* outer, const os::Guid& interfaceId, void** object) override
    {
        return outer ? os::CLASS_E_NOAGGREGATION : Create<Core>(true, interfaceId, object);
    }
};

} // namespace
} // namespace hux

extern "C" __attribute__((visibility("default"))) os::HRESULT
DllGetClassObject(const os::Guid& classId, const os::Guid& interfaceId, void** object)
{
    return hux::Create<hux::CoreFactory>(classId == IHUXCore::ClassId, interfaceId, object);
}
