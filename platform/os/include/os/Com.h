#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The calling convention between a program and the components that it loads.
namespace os {

struct Guid
{
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::array<std::uint8_t, 8> data4;

    bool operator==(const Guid& other) const
    {
        return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 && data4 == other.data4;
    }
    bool operator!=(const Guid& other) const { return !(*this == other); }
};
static_assert(sizeof(Guid) == 16);

/// Negative for a failure, which is why it has exactly 32 bits.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);

constexpr bool Failed(HRESULT result)
{
    return result < 0;
}

/// The order of the operations is the contract, so no interface has a virtual destructor.
class IUnknown
{
public:
    static constexpr Guid Id{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HRESULT QueryInterface(const Guid& interfaceId, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown
{
public:
    static constexpr Guid Id{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& interfaceId, void** object) = 0;

protected:
    ~IClassFactory() = default;
};

/// What a component library exports as "DllGetClassObject".
using GetClassObjectFunction = HRESULT (*)(const Guid& classId, const Guid& interfaceId, void** object);

struct Releaser
{
    template <class Interface>
    void operator()(Interface* object) const
    {
        object->Release();
    }
};

/// Owns one reference.
template <class Interface>
using ComPtr = std::unique_ptr<Interface, Releaser>;

/// Zero-terminated UTF-16, preceded in memory by its length in bytes. It may be null.
using BSTR = char16_t*;

BSTR AllocateBstr(const std::string& utf8);
void FreeBstr(BSTR text);

/// Empty for a null text.
std::string BstrToString(const char16_t* text);

using OwnedBstr = std::unique_ptr<char16_t, std::integral_constant<decltype(&FreeBstr), &FreeBstr>>;

} // namespace os
