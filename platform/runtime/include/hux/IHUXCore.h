#pragma once

#include <os/Com.h>

/// The core of the component runtime: it creates the runtime's components by their class id.
class IHUXCore : public os::IUnknown
{
public:
    static constexpr os::Guid ClassId{0xE0CE1C02, 0xAAED, 0x419F, {0x8B, 0xAF, 0xC4, 0xE2, 0xC4, 0xA2, 0x97, 0x54}};
    static constexpr os::Guid Id{0x078635E1, 0x1080, 0x4314, {0xA1, 0x46, 0xAD, 0x86, 0xF4, 0xCB, 0x9E, 0xC1}};

    virtual os::HRESULT CreateInstance(const os::Guid& classId, const os::Guid& interfaceId, void** object) = 0;

protected:
    ~IHUXCore() = default;
};
