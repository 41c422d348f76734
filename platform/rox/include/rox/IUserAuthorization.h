#pragma once

#include <rox/ErrorCode.h>

#include <optional>

namespace rox {

enum class AccountType { Unknown = -1, Personal = 0, EnterpriseMember = 1, EnterpriseAdministrator = 2 };

/// What an account may still create.
struct AccountQuota
{
    int projectLimit = 0;
    int projectCount = 0;
    std::uint64_t remainingBytes = 0;
};

/// The one session of this process.
class IUserAuthorization
{
public:
    /// The HTTP status of a login with a wrong account or password.
    static constexpr int WrongCredentials = 401;

    static IUserAuthorization* Get();

    /// A failed login leaves the present session as it is.
    bool Login(const std::wstring& account, const std::wstring& password, ErrorCode& error);
    bool LoginWithToken(const std::wstring& token, ErrorCode& error);

    /// Revokes the token and forgets the account. False when nobody was logged in.
    bool Logout();

    /// Prolongs the token. An expired one cannot be prolonged.
    bool RefreshToken(ErrorCode& error);

    /// These ask nobody, so they keep their answers when the session has expired.
    bool IsLoggedIn() const;
    std::wstring GetAccount() const;
    std::wstring GetUserName() const;
    std::wstring GetUserId() const;
    std::wstring GetAccessToken() const;

    /// As of the login or the last refresh, since menus ask at every turn.
    AccountType GetAccountType(ErrorCode& error) const;

    bool IsEnterpriseAccountAllowed(ErrorCode& error) const;
    bool HasRight(const std::string& right) const;
    std::optional<AccountQuota> GetQuota(ErrorCode& error) const;
};

} // namespace rox
