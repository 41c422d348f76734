#pragma once

#include <os/Com.h>

#include <atomic>

namespace hux {

/// A reference-counted object with one interface.
template <class Interface>
class Component : public Interface
{
public:
    os::HRESULT QueryInterface(const os::Guid& interfaceId, void** object) final
    {
        if (!object)
            return os::E_POINTER;

        *object = nullptr;
        if (interfaceId != Interface::Id && interfaceId != os::IUnknown::Id)
            return os::E_NOINTERFACE;

        AddRef();
        *object = static_cast<Interface*>(this);
        return os::S_OK;
    }

    std::uint32_t AddRef() final { return ++m_references; }

    std::uint32_t Release() final
    {
        const std::uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~Component() = default;

private:
    std::atomic<std::uint32_t> m_references{1};
};

/// Creates a Class, if that is the class asked for, and hands out one reference to it.
template <class Class>
os::HRESULT Create(bool isRightClass, const os::Guid& interfaceId, void** object)
{
    if (isRightClass)
        return os::ComPtr<Class>(new Class)->QueryInterface(interfaceId, object);

    if (object)
        *object = nullptr;
    return os::CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace hux
