#pragma once

#include <memory>

namespace tund {

struct OwnerPtrDeleter
{
    template <class T>
    void operator()(T* object) const
    {
        delete object;
    }
};

/// The pointer through which objects are handed over to the host.
template <class T>
using OwnerPtr = std::unique_ptr<T, OwnerPtrDeleter>;

template <class T, class... Arguments>
OwnerPtr<T> MakeOwner(Arguments&&... arguments)
{
    return OwnerPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace tund
