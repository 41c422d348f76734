#pragma once

#include <tund/IDocument.h>

namespace support {

/// Adds that many pipes, side by side, outside any transaction.
void AddComponents(tund::IDocument& document, int count);

/// Adds one pipe as an undo step, as a person's edit would.
tund::ElementId AddComponent(tund::IDocument& document, const std::wstring& name);

/// The first element of that name that is a `T`, or null.
template <class T = tund::IElement>
T* FindByName(const tund::IDocument& document, const std::wstring& name)
{
    for (tund::IElement* element : document.GetAllElements()) {
        if (auto* typed = element->GetName() == name ? dynamic_cast<T*>(element) : nullptr)
            return typed;
    }
    return nullptr;
}

} // namespace support
