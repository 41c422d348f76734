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
constexpr int Conflict = 409;
} // namespace http

[[noreturn]] inline void Refuse(int httpCode, const QString& message)
{
    throw Failure{ErrorCode::Refusal(httpCode, message.toStdWString())};
}

[[noreturn]] inline void Fail(std::int64_t value, const QString& message)
{
    throw Failure{ErrorCode(value, message.toStdWString())};
}

} // namespace rox
