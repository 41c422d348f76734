#pragma once

#include <rox/ErrorCode.h>
#include <rox/Network.h>

#include <chrono>
#include <functional>
#include <optional>

namespace rox {

/// The one place where faults are switched on, for this process. Every operation of the client
/// passes it under its function's name, such as "GetProjectOfDataset" or "LoadLatest"; the work of a
/// job passes it as "UploadDatasetJob", "UploadFileJob" or "UploadTemplateJob", a request of the page
/// as "Page", each block of a file's transfer as "TransferBlock". What touches only the local cache is
/// spared by errors of network, server and session.
class Faults
{
public:
    static constexpr int Always = -1;

    static void SetNetworkDown(bool down);

    /// Ends this process's session in the store, as its expiry would.
    static void ExpireSession();

    /// The disk reports no free space, and nothing can be written to the cache or the store's content.
    static void SetDiskFull(bool full);

    /// Every call fails with the error until Clear.
    static void FailAll(const ErrorCode& error = ErrorCode::Server());

    /// The calls of one operation fail, `times` times.
    static void FailOperation(const std::string& operation, const ErrorCode& error = ErrorCode::Server(),
                              int times = Always);

    /// The n-th call from now fails, once; 1 is the next.
    static void FailCall(int n, const ErrorCode& error = ErrorCode::Server());

    /// True until the call that FailCall named has come.
    static bool IsFailurePending();

    /// Runs the action as the n-th call from now begins, on that call's thread. A fault that the action
    /// switches on already meets that call.
    static void AtCall(int n, std::function<void()> action);

    /// Runs the action once the next call that needs a session has checked it, or the next login the
    /// password, on that call's thread, as anything that happens while the call goes on to its work.
    static void AfterSessionCheck(std::function<void()> action);

    /// Makes the calls of an operation, or with an empty name all calls, take longer.
    static void SetDelay(std::chrono::milliseconds delay, const std::string& operation = {});

    /// A file's transfer that has moved this many bytes waits there, until Clear or until called without.
    static void HoldTransfersAt(std::optional<std::int64_t> bytes);

    /// Held jobs stay queued.
    static void HoldJobs(bool hold);

    /// The calls so far of one operation, or of all.
    static int GetCallCount(const std::string& operation = {});

    /// Switches every fault off. An expired session stays expired, and the counts stay.
    static void Clear();
};

} // namespace rox
