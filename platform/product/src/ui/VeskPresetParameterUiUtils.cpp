/*
 * Keeps one process-wide flag for the property panel, on at first, and refreshes the status each
 * time it is set.
 */
#include <vesk/VeskPresetParameterUiUtils.h>

#include <zelt/Utility.h>

namespace vesk::VeskPresetParameterUiUtils {
namespace {

bool g_enabled = true;

} // namespace

void EnablePropertyPanel(bool enabled)
{
    g_enabled = enabled;
    zelt::Utility::refreshStatus();
}

bool IsPropertyPanelEnabled()
{
    return g_enabled;
}

} // namespace vesk::VeskPresetParameterUiUtils
