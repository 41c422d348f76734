#pragma once

#include <string>

namespace rox {

struct UserInfo
{
    std::string accessToken;
    std::string userId;
    std::string userName;
};

/// Where the panel's page is, and for whom it is loaded.
class ICollaborationUiConfig
{
public:
    static ICollaborationUiConfig* Get();

    /// The setting "client/pageUrl" with "{environment}" and "{userId}" filled in, else
    /// page/index.html beside the executable. The feedback page is feedback.html in the same folder.
    std::string GetPageUrl() const;

    void SetEnvironment(const std::string& environment) { m_environment = environment; }
    void SetUserInfo(const UserInfo& user) { m_user = user; }

private:
    std::string m_environment;
    UserInfo m_user;
};

} // namespace rox
