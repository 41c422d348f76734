#pragma once

#include <string>

namespace zelt::Utility {

/// Has the window ask its commands again whether they are visible and enabled.
void refreshStatus();

/// Marks a command as executing, or clears the mark. The window does not offer a marked command.
void setExecutingCommand(const std::wstring& commandId, bool executing);

} // namespace zelt::Utility
