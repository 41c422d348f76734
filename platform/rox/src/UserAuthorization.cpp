#include "Client.h"
#include "Gate.h"
#include "OwedWork.h"
#include "Text.h"
#include "store/Accounts.h"

namespace rox {
namespace {

/// Makes the token, prolonged, this process's session. The session is looked for as by every call, and asked for
/// again by the transaction that prolongs it: one that an operator ends meanwhile stays ended.
bool Adopt(const QString& token)
{
    store::RequireSession(token);
    gate::PassSessionCheck();
    const sql::Row user = store::ProlongSession(token);
    Client()->session = {token, user.Text("id"), user.Text("account"), user.Text("name"),
                         AccountType(user.Int("type"))};
    return true;
}

} // namespace

IUserAuthorization* IUserAuthorization::Get()
{
    static IUserAuthorization authorization;
    return &authorization;
}

bool IUserAuthorization::Login(const std::wstring& account, const std::wstring& password, ErrorCode& error)
{
    const bool loggedIn = gate::Attempt(error, [&] {
        gate::PassRemote("Login");
        constexpr char Wrong[] = "用户名或者密码无效";
        const auto match = store::CheckPassword(ToQt(account), ToQt(password));
        if (!match)
            Refuse(WrongCredentials, Wrong);
        gate::PassSessionCheck();
        const auto token = store::OpenSession(*match);
        if (!token)
            Refuse(WrongCredentials, Wrong);
        return Adopt(*token);
    });
    // What the account owes goes once it is signed in again, and not with every call after.
    if (loggedIn)
        owed::Send();
    return loggedIn;
}

bool IUserAuthorization::LoginWithToken(const std::wstring& token, ErrorCode& error)
{
    const bool loggedIn = gate::Attempt(error, [&] {
        gate::PassRemote("LoginWithToken");
        return Adopt(ToQt(token));
    });
    if (loggedIn)
        owed::Send();
    return loggedIn;
}

bool IUserAuthorization::Logout()
{
    const Session session = std::exchange(Client()->session, {});
    if (session.token.isEmpty())
        return false;
    // A token that the service cannot be told of is forgotten all the same, and expires in time.
    gate::TryQuietly([&] {
        gate::PassRemote("Logout");
        store::EndSession(session.token);
    });
    return true;
}

bool IUserAuthorization::RefreshToken(ErrorCode& error)
{
    return gate::Attempt(error, [] {
        gate::PassRemote("RefreshToken");
        return Adopt(CurrentSession().token);
    });
}

bool IUserAuthorization::IsLoggedIn() const
{
    return !CurrentSession().token.isEmpty();
}

std::wstring IUserAuthorization::GetAccount() const
{
    return CurrentSession().account.toStdWString();
}

std::wstring IUserAuthorization::GetUserName() const
{
    return CurrentSession().userName.toStdWString();
}

std::wstring IUserAuthorization::GetUserId() const
{
    return CurrentSession().userId.toStdWString();
}

std::wstring IUserAuthorization::GetAccessToken() const
{
    return CurrentSession().token.toStdWString();
}

AccountType IUserAuthorization::GetAccountType(ErrorCode& error) const
{
    if (!IsLoggedIn())
        error = ErrorCode::SessionExpired();
    return CurrentSession().accountType;
}

bool IUserAuthorization::IsEnterpriseAccountAllowed(ErrorCode& error) const
{
    return gate::Call(__func__, error,
                      [](const QString& user) { return store::RequireUser(user).Flag("enterprise_allowed"); });
}

bool IUserAuthorization::HasRight(const std::string& right) const
{
    return gate::Call(
        __func__, [&](const QString& user) { return store::RequireUser(user).List("rights").contains(ToQt(right)); });
}

std::optional<AccountQuota> IUserAuthorization::GetQuota(ErrorCode& error) const
{
    return gate::Call(__func__, error, [](const QString& user) { return std::optional(store::GetQuota(user)); });
}

} // namespace rox
