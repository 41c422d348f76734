#pragma once

#include <rox/ErrorCode.h>

#include <cstdint>

namespace vesk {

enum class ErrorCategory {
    Unclassified = 0,
    DiskFull = 2,
    Program = 3,
    Server = 4,
    Network = 5,
    Memory = 6,
    Session = 7,
    ToolTooOld = 8,
    ServerMessage = 9,
    Disk = 10, ///< The person's disk refused a file, for the reason that the error tells.
};

/// What came of telling the user about an error.
enum class ErrorOutcome {
    NothingToReport = 1, ///< Also after an expired session, for which the re-login dialog was shown instead.
    Reported = 2,
    Retry = 3, ///< The network failed, and the user asked for another try.
};

/// Cleaning the cache removes the copies that were not used for this long.
inline constexpr std::int64_t CacheExpirySeconds = 72 * 60 * 60;

/// Words the collaboration client's errors for the user. `failure` names what failed, as in "保存失败".
class CommonUtil
{
public:
    /// `errorText` is an error code's JSON, or empty after a success. A full cache disk is reported either way.
    static ErrorOutcome ProcessErrorCode(const std::string& errorText, const std::wstring& failure);

    static ErrorOutcome ErrorCodeMessageBox(const rox::ErrorCode& error, const std::wstring& failure);
    static ErrorCategory ClassifyErrorCode(const rox::ErrorCode& error);

    /// A network that failed, or a store that is busy for now: a later try may pass.
    static bool IsWorthRetrying(const rox::ErrorCode& error);

    /// A session that had ended, or a right to the project that was missing: after a new login, and once the
    /// member is added again, a later try may pass.
    static bool IsMendedByANewLogin(const rox::ErrorCode& error);

    /// The failure line of a job in the transfer list.
    static std::wstring GetJobErrorMessage(const rox::ErrorCode& error, bool isPublish, bool canRetry);
};

} // namespace vesk
