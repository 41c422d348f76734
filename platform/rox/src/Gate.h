#pragma once

#include "Failure.h"

#include <atomic>
#include <new>

/// Every operation of the client passes through here: faults are applied, the session is checked, and
/// a Failure becomes an ErrorCode, the last response error of the work that made the call and an empty
/// result.
namespace rox::gate {

/// These throw the fault that is due, if any. The first is for what needs the service, the second
/// for what touches only the local cache.
void PassRemote(const char* operation);
void PassLocal(const char* operation);

/// PassRemote for a block of a transfer, which then waits for as long as faults hold it there.
void PassTransferBlock(qint64 moved, const std::atomic<bool>& stop);

/// PassRemote, and then the id of the session's user.
QString PassAsUser(const char* operation);

/// Runs what the faults hold for the moment after a session, or the password of a login, was checked.
void PassSessionCheck();

/// Throws unless the session still belongs to the user. A write asks it again inside its transaction,
/// since the session may end while the write waits for the store's lock.
void RequireSessionOf(const QString& userId);

/// Also notes the failure in this thread's innermost ErrorRecord.
void Report(const ErrorCode& failure, ErrorCode& error);

/// The error of this thread's innermost ErrorRecord.
ErrorCode& RecordedError();

template <class Work>
auto Attempt(ErrorCode& error, Work work) -> decltype(work())
{
    try {
        return work();
    } catch (const Failure& failure) {
        Report(failure.error, error);
    } catch (const std::bad_alloc&) {
        Report(ErrorCode(errors::OutOfMemory, L"内存不足"), error);
    }
    return {};
}

/// Runs work(userId) as a request to the service.
template <class Work>
auto Call(const char* operation, ErrorCode& error, Work work)
{
    return Attempt(error, [&] { return work(PassAsUser(operation)); });
}

template <class Work>
auto Call(const char* operation, Work work)
{
    ErrorCode unread;
    return Call(operation, unread, work);
}

/// For work whose failure changes nothing for the caller.
template <class Work>
void TryQuietly(Work work)
{
    try {
        work();
    } catch (const Failure&) {
    }
}

} // namespace rox::gate
