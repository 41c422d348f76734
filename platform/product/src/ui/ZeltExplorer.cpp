/*
 * Provides the single ZeltExplorer, built on the first call of Get.
 */
#include <vesk/ZeltExplorer.h>

namespace vesk {

ZeltExplorer* ZeltExplorer::Get()
{
    static ZeltExplorer explorer;
    return &explorer;
}

} // namespace vesk
