#pragma once

#include <string>

namespace vesk {

/// The product's view of the collaboration client's one session, whoever logged that in.
class CollaborationLoginManager
{
public:
    static CollaborationLoginManager* Get();

    /// What the application identifies itself with. Both are settings.
    static std::wstring GetAppKey();
    static std::wstring GetAppSecret();

    bool GetIsLogged() const;
    std::wstring GetUserId() const;

    /// Keeps the session's token, never the password, in a file that only the user can read. A failure
    /// other than refused credentials leaves its reason in `errorText`; for those it is left empty.
    bool Login(const std::wstring& account, const std::wstring& password, std::wstring& errorText);

    /// Continues the session of the last Login, unless it has expired or was logged out.
    bool LoginByToken();
};

} // namespace vesk
