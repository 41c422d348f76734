#pragma once

#include <tund/IElement.h>

namespace tund {

/// Keeps elements out of some of its document's views.
class IVisibilityFilter : public IElement
{
public:
    static inline const UniIdentity Category{L"VisibilityFilter"};

    virtual bool Hides(ElementId modelViewId, const IElement& element) const = 0;

protected:
    explicit IVisibilityFilter(std::wstring name)
        : IElement(Category, std::move(name))
    {}
};

} // namespace tund
