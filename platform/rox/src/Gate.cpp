/*
 * Lets an operation through, or ends it by throwing a Failure. A call first runs a due action,
 * then is counted and given its fault and delay; remote calls go on to the offline and network
 * checks, and calls made as a user to the session check. The faults are shared by all threads
 * under one mutex, and actions run after it is released, so they may pass the gate or set faults
 * themselves. Reported failures go to the thread's innermost ErrorRecord.
 */
#include "Gate.h"
#include "OwedWork.h"

#include "Client.h"
#include "jobs/JobQueue.h"
#include "store/Accounts.h"

#include <os/DiskSpace.h>
#include <rox/Faults.h>
#include <rox/IApplication.h>

#include <map>
#include <thread>
#include <utility>

namespace rox {
namespace {

struct Fault
{
    ErrorCode error;
    int count = 0; ///< The failures that are left, or for the n-th call the calls until it.
};

/// In the maps, the empty name stands for all operations.
struct FaultState
{
    std::mutex mutex;
    std::map<std::string, Fault> byOperation;
    std::map<std::string, std::chrono::milliseconds> delays;
    std::map<std::string, int> callCounts;
    Fault nthCall;
    std::function<void()> action;
    int callsUntilAction = 0;
    std::function<void()> afterSessionCheck;
    std::optional<qint64> holdTransfersAt;
} faults;

/// The last failure of what the thread runs outside of any ErrorRecord. It is never cleared: such work
/// has no start or end at which an older failure would stop being the last one, which is what callers
/// read. Work that needs to know its own failure holds an ErrorRecord.
thread_local ErrorCode threadError;
thread_local ErrorCode* innermostRecord = nullptr;

// The bound is inclusive: with a hold at 4096, a block at 4095 passes and one at 4096 waits.
bool IsHeldAt(qint64 moved)
{
    const std::lock_guard lock(faults.mutex);
    return faults.holdTransfersAt && moved >= *faults.holdTransfersAt;
}

// With n = 2 the first call counts down to 1 and the second to 0, which takes the action out, so
// it runs once.
std::function<void()> TakeDueAction()
{
    const std::lock_guard lock(faults.mutex);
    return faults.action && --faults.callsUntilAction == 0 ? std::exchange(faults.action, {}) : nullptr;
}

/// Counts the call and answers the error that it is to end in.
ErrorCode TakeFault(const std::string& operation, bool remote, std::chrono::milliseconds& delay)
{
    // A local call cannot end in a service or session error. Such a fault stays unspent for the
    // next remote call.
    const auto applies = [&](const Fault& fault) {
        const std::int64_t value = fault.error.GetValue();
        return fault.count != 0 && (remote || (value != errors::Http && value != errors::SessionInvalid));
    };

    const std::lock_guard lock(faults.mutex);
    ErrorCode error;
    // The empty name comes first, so a fault of the operation itself wins, though both are spent.
    // Delays add up: 50 ms for all and 20 ms for this one make 70.
    for (const std::string& name : {std::string(), operation}) {
        ++faults.callCounts[name];
        delay += faults.delays[name];
        if (Fault& fault = faults.byOperation[name]; applies(fault)) {
            error = fault.error;
            fault.count -= fault.count != Faults::Always;
        }
    }
    // Only calls that the fault applies to are counted: with n = 3 two of them pass and the third
    // fails.
    if (applies(faults.nthCall) && --faults.nthCall.count == 0)
        error = faults.nthCall.error;
    return error;
}

void Pass(const char* operation, bool remote)
{
    // Runs before the fault is looked up, so a fault that the action sets can hit this very call.
    if (const auto action = TakeDueAction())
        action();

    std::chrono::milliseconds delay{};
    const ErrorCode error = TakeFault(operation, remote, delay);
    std::this_thread::sleep_for(delay);
    if (error.IsError())
        throw Failure{error};
}

} // namespace

void gate::PassRemote(const char* operation)
{
    Pass(operation, true);
    if (IsOffline())
        throw Failure{ErrorCode::Http(HttpError::CannotConnect, 0, L"当前为离线模式")};
    if (!Network::Get()->IsConnected())
        throw Failure{ErrorCode::Network()};
}

void gate::PassLocal(const char* operation)
{
    Pass(operation, false);
}

// Looks again every 10 ms, and returns without a throw when the transfer is stopped or the hold is
// lifted.
void gate::PassTransferBlock(qint64 moved, const std::atomic<bool>& stop)
{
    PassRemote("TransferBlock");
    constexpr std::chrono::milliseconds HeldFor(10);
    while (IsHeldAt(moved) && !stop)
        std::this_thread::sleep_for(HeldFor);
}

QString gate::PassAsUser(const char* operation)
{
    PassRemote(operation);
    const QString user = store::RequireSession(CurrentSession().token);
    // A session that the action ends here is no longer noticed by this call, only by a later
    // RequireSessionOf.
    PassSessionCheck();
    return user;
}

void gate::PassSessionCheck()
{
    std::function<void()> action;
    {
        const std::lock_guard lock(faults.mutex);
        action = std::exchange(faults.afterSessionCheck, {});
    }
    if (action)
        action();
}

void gate::RequireSessionOf(const QString& userId)
{
    // The token is read anew, so a login as somebody else in the meantime ends the work too.
    if (store::RequireSession(CurrentSession().token) != userId)
        throw Failure{ErrorCode::SessionExpired()};
}

// Records form a stack through m_outer, so they must end on their own thread, the last made first.
ErrorRecord::ErrorRecord()
    : m_outer(std::exchange(innermostRecord, &m_error))
{}

ErrorRecord::~ErrorRecord()
{
    innermostRecord = m_outer;
}

ErrorCode& gate::RecordedError()
{
    return innermostRecord ? *innermostRecord : threadError;
}

void gate::Report(const ErrorCode& failure, ErrorCode& error)
{
    error = failure;
    RecordedError() = failure;
}

void Faults::SetNetworkDown(bool down)
{
    Network::Get()->SetConnected(!down);
}

void Faults::ExpireSession()
{
    gate::TryQuietly([] { store::EndSession(CurrentSession().token); });
}

void Faults::SetDiskFull(bool full)
{
    os::OverrideFreeDiskSpace(full ? std::optional<qint64>(0) : std::nullopt);
}

// TakeFault looks up the empty name for each call, whatever its operation.
void Faults::FailAll(const ErrorCode& error)
{
    FailOperation({}, error);
}

void Faults::FailOperation(const std::string& operation, const ErrorCode& error, int times)
{
    const std::lock_guard lock(faults.mutex);
    faults.byOperation[operation] = {error, times};
}

void Faults::FailCall(int n, const ErrorCode& error)
{
    const std::lock_guard lock(faults.mutex);
    faults.nthCall = {error, n};
}

// Tells of FailCall alone; faults set by operation do not count.
bool Faults::IsFailurePending()
{
    const std::lock_guard lock(faults.mutex);
    return faults.nthCall.count > 0;
}

void Faults::AtCall(int n, std::function<void()> action)
{
    const std::lock_guard lock(faults.mutex);
    faults.action = std::move(action);
    faults.callsUntilAction = n;
}

void Faults::AfterSessionCheck(std::function<void()> action)
{
    const std::lock_guard lock(faults.mutex);
    faults.afterSessionCheck = std::move(action);
}

void Faults::SetDelay(std::chrono::milliseconds delay, const std::string& operation)
{
    const std::lock_guard lock(faults.mutex);
    faults.delays[operation] = delay;
}

void Faults::HoldTransfersAt(std::optional<std::int64_t> bytes)
{
    const std::lock_guard lock(faults.mutex);
    faults.holdTransfersAt = bytes;
}

void Faults::HoldJobs(bool hold)
{
    JobQueue::Get().Hold(hold);
}

// Clear leaves the counts as they are, so a caller must compare two readings.
int Faults::GetCallCount(const std::string& operation)
{
    const std::lock_guard lock(faults.mutex);
    return faults.callCounts[operation];
}

void Faults::Clear()
{
    {
        // The lock ends with this block: what follows can send owed work at once on this thread,
        // whose calls lock the mutex again.
        const std::lock_guard lock(faults.mutex);
        faults.byOperation.clear();
        faults.delays.clear();
        faults.nthCall = {};
        faults.action = {};
        faults.afterSessionCheck = {};
        faults.holdTransfersAt.reset();
    }
    SetDiskFull(false);
    SetNetworkDown(false);
    // The service can be reached again, as when the network comes back.
    owed::Send();
    // Jobs are let go last, when no fault set before can meet them.
    HoldJobs(false);
}

} // namespace rox
