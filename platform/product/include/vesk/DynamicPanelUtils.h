#pragma once

#include <zelt/Utility.h>

namespace vesk::DynamicPanelUtils {

/// Has the context panel work out again which commands it offers for the selection.
inline void UpdateDynamicPanel()
{
    zelt::Utility::refreshStatus();
}

} // namespace vesk::DynamicPanelUtils
