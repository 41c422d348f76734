/*
 * Provides the single YelICollaborationPanel, built on the first call of Get.
 */
#include <yel/YelICollaborationPanel.h>

namespace yel {

YelICollaborationPanel* YelICollaborationPanel::Get()
{
    static YelICollaborationPanel instance;
    return &instance;
}

} // namespace yel
