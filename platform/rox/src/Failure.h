#pragma once

#include <rox/ErrorCode.h>

#include <QString>

namespace rox {

/// What the inside of the client throws. The gate turns it into an ErrorCode, so it never leaves.
struct Failure
{
    ErrorCode error;
};

namespace http {
constexpr int BadRequest = 400;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int Conflict = HttpError::Conflict;
} // namespace http

/// The store's own trouble. Its disk is the service's and not the person's, so the client hears of it
/// as it would from a server.
inline ErrorCode StoreFull()
{
    return ErrorCode::Http(HttpError::InsufficientStorage, 0, L"协同存储空间不足");
}

inline ErrorCode StoreBusy()
{
    return ErrorCode::Http(HttpError::Unavailable, 0, L"协同存储正忙");
}

[[noreturn]] inline void Refuse(int httpCode, const QString& message)
{
    throw Failure{ErrorCode::Refusal(httpCode, message.toStdWString())};
}

[[noreturn]] inline void Fail(std::int64_t value, const QString& message)
{
    throw Failure{ErrorCode(value, message.toStdWString())};
}

} // namespace rox
