/*
 * Logs the person in by password or by a token kept from an earlier login, and passes questions
 * about the login on to the rox session. A successful password login writes the session's access
 * token to a file under the home, which LoginByToken reads back at a later start.
 */
#include <vesk/CollaborationLoginManager.h>

#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/IUserAuthorization.h>
#include <rox/WholeFile.h>
#include <vesk/CollaborationMessageBox.h>

#include <QFile>

namespace vesk {
namespace {

QString TokenPath()
{
    return os::HomeSubdirectory("session") + "/token";
}

/// A failure only means that the next start asks for the password. The person is told, as the disk that
/// refused the token refuses the rest of what the home is to hold too.
void KeepToken(const std::wstring& token)
{
    // The token is enough to log in without a password, hence a file that is readable by its owner
    // alone.
    const std::optional<QString> failure =
        rox::WriteWholeFile(TokenPath(), QString::fromStdWString(token).toUtf8(), rox::FileAccess::OwnerOnly);
    if (failure) {
        CollaborationMessageBox::ShowWeak(L"登录信息未能保存到本机，下次启动需重新登录：" + failure->toStdWString(),
                                          zelt::AnnouncementLevel::Warning);
    }
}

} // namespace

CollaborationLoginManager* CollaborationLoginManager::Get()
{
    static CollaborationLoginManager manager;
    return &manager;
}

std::wstring CollaborationLoginManager::GetAppKey()
{
    return os::GetSetting("product/appKey").toString().toStdWString();
}

std::wstring CollaborationLoginManager::GetAppSecret()
{
    return os::GetSetting("product/appSecret").toString().toStdWString();
}

bool CollaborationLoginManager::GetIsLogged() const
{
    return rox::IUserAuthorization::Get()->IsLoggedIn();
}

std::wstring CollaborationLoginManager::GetUserId() const
{
    return rox::IUserAuthorization::Get()->GetUserId();
}

bool CollaborationLoginManager::Login(const std::wstring& account, const std::wstring& password,
                                      std::wstring& errorText)
{
    rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
    rox::ErrorCode error;
    if (!session->Login(account, password, error)) {
        const rox::HttpError* refusal = error.GetHttpError();
        // An empty text together with a false result means that the account or password was
        // refused; other failures bring their own message. The pointer is tested first because an
        // error need not come from an HTTP answer.
        const bool refused = refusal && refusal->GetHttpCode() == rox::IUserAuthorization::WrongCredentials;
        errorText = refused ? std::wstring() : error.GetErrorMessage();
        return false;
    }
    // The login stands even if the token cannot be kept.
    KeepToken(session->GetAccessToken());
    return true;
}

bool CollaborationLoginManager::LoginByToken()
{
    QFile file(TokenPath());
    rox::ErrorCode error;
    // Without a token file the session is not asked at all.
    return file.open(QIODevice::ReadOnly) &&
           rox::IUserAuthorization::Get()->LoginWithToken(QString::fromUtf8(file.readAll()).toStdWString(), error);
}

} // namespace vesk
