/*
 * Keeps one silent flag for the program, off until it is set.
 */
#include <zelt/ZeltExtensionUtils.h>

namespace zelt::ZeltExtensionUtils {
namespace {

bool g_silent = false;

} // namespace

bool isApplicationSilent()
{
    return g_silent;
}

void setApplicationSilent(bool silent)
{
    g_silent = silent;
}

} // namespace zelt::ZeltExtensionUtils
