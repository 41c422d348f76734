#pragma once

namespace vesk::VeskPresetParameterUiUtils {

/// A property panel that is switched off is greyed and shows no element.
void EnablePropertyPanel(bool enabled);
bool IsPropertyPanelEnabled();

} // namespace vesk::VeskPresetParameterUiUtils
