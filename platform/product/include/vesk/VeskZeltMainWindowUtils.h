#pragma once

namespace vesk::VeskZeltMainWindowUtils {

/// Brings the window in line with the session: the panel is shown, with its page loaded for this
/// session, while somebody is logged in, and hidden otherwise.
void RefreshCollaborationPanelArea();

} // namespace vesk::VeskZeltMainWindowUtils
