#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rox {

/// The values of ErrorCode. They are positive: the type has 64 bits.
namespace errors {
inline constexpr std::int64_t None = 0;
inline constexpr std::int64_t Http = 0xE8000002;
inline constexpr std::int64_t InvalidArgument = 0xE8000003;
inline constexpr std::int64_t Cancelled = 0xE8000004;
inline constexpr std::int64_t ReadFile = 0xE8000007;
inline constexpr std::int64_t CreateFile = 0xE8000008;
inline constexpr std::int64_t WriteFile = 0xE8000009;
inline constexpr std::int64_t WriteCache = 0xE8000013;
inline constexpr std::int64_t OutOfMemory = 0xE8000014;
inline constexpr std::int64_t SessionInvalid = 0xE8000016;
} // namespace errors

/// The server's own codes: an HttpError's sub-code, a refused permission's "code", an ItemError's code.
namespace subcodes {
inline constexpr int BuildingListOutdated = 30005;
inline constexpr int EditedElsewhere = 40003;
inline constexpr int ToolTooOld = 40008;
inline constexpr int StorageUsedUp = 40030;
inline constexpr int ServerMessage = 40034;
inline constexpr int ItemExists = 54101;
inline constexpr int ItemOutdated = 54102;
inline constexpr int BuildingInUse = 54104;
} // namespace subcodes

class ErrorCategory
{
public:
    explicit ErrorCategory(std::wstring message);
    virtual ~ErrorCategory();

    const std::wstring& GetMessage() const { return m_message; }

private:
    std::wstring m_message;
};

/// A failed request. Its message is the server's reply, often JSON with a member "msg".
class HttpError : public ErrorCategory
{
public:
    /// The transport number that stands in the status field when the server was not reached.
    static constexpr int CannotConnect = 12029;

    /// The user lacks a right, such as to a project of which they are no longer a member.
    static constexpr int Forbidden = 403;

    /// What was asked runs against the present state, such as a work unit that somebody else edits.
    static constexpr int Conflict = 409;

    /// The service is busy for now, and a later try may pass.
    static constexpr int Unavailable = 503;

    /// The service has no room for what it was to keep.
    static constexpr int InsufficientStorage = 507;

    HttpError(int httpCode, int subCode, std::wstring message);
    ~HttpError() override;

    int GetHttpCode() const { return m_httpCode; }
    int GetSubCode() const { return m_subCode; }

private:
    int m_httpCode;
    int m_subCode;
};

/// How a call of the client ended. A call that succeeds leaves it as it is.
class ErrorCode
{
public:
    ErrorCode() = default;
    explicit ErrorCode(std::int64_t value, std::shared_ptr<ErrorCategory> category = nullptr);
    ErrorCode(std::int64_t value, const std::wstring& message);

    static ErrorCode Http(int httpCode, int subCode = 0, const std::wstring& message = {});
    static ErrorCode Network();
    static ErrorCode Server(const std::wstring& message = L"服务器内部错误");
    static ErrorCode SessionExpired();
    static ErrorCode DiskFull();

    /// A refusal whose text is meant for the user.
    static ErrorCode Refusal(int httpCode, const std::wstring& message);

    std::int64_t GetValue() const { return m_value; }
    bool IsError() const { return m_value != errors::None; }
    std::shared_ptr<ErrorCategory> GetCategory() const { return m_category; }

    /// The category as an HttpError, or null.
    const HttpError* GetHttpError() const;

    /// The number of the error as the page and the person see it: the status of an HttpError, else the value.
    int GetNumber() const;

    /// The text for a person: the server's "msg" where there is one.
    std::wstring GetErrorMessage() const;

    /// {"code": n, "message": "...", "httpCode": n, "subCode": n}; only "code" is required.
    std::string ToJson() const;
    bool FromJson(const std::string& json);

private:
    std::int64_t m_value = errors::None;
    std::shared_ptr<ErrorCategory> m_category;
};

} // namespace rox
