#pragma once

#include <tund/UniIdentity.h>

// Documents of earlier product versions can hold elements of these categories. Nothing makes them any more.
namespace vesk {

struct CollaborationProjectConfigs_Deprecated
{
    static tund::UniIdentity GetCategoryUid() { return tund::UniIdentity(L"OldProjectConfigs"); }
};

struct CollaborationFadeConfig
{
    static tund::UniIdentity GetCategoryUid() { return tund::UniIdentity(L"FadeConfig"); }
};

} // namespace vesk
