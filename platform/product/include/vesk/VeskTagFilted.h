#pragma once

#include <tag/IIndependentTag.h>

namespace tund {
class ILinkElementProxy;
}

namespace vesk::VeskTagFilted {

std::vector<tag::IIndependentTag*> CollectedTagInstances(const tund::IDocument& document);

struct TagOnProxy
{
    tag::IIndependentTag* tag;
    const tund::ILinkElementProxy* proxy;
};

/// The tags on the elements of any link.
std::vector<TagOnProxy> CollectedTagInstancesTargProxyElement(const tund::IDocument& document);

} // namespace vesk::VeskTagFilted
