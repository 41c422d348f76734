/*
 * Passes status refreshes and the executing state of commands to the work bench, and does nothing
 * without one.
 */
#include <zelt/Utility.h>

#include <zelt/WorkBench.h>

namespace zelt::Utility {

void refreshStatus()
{
    if (WorkBench* workBench = WorkBench::get())
        emit workBench->statusOutdated();
}

void setExecutingCommand(const std::wstring& commandId, bool executing)
{
    if (WorkBench* workBench = WorkBench::get())
        workBench->setExecuting(commandId, executing);
}

} // namespace zelt::Utility
