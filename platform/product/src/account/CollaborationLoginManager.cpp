#include <vesk/CollaborationLoginManager.h>

#include <os/Paths.h>
#include <os/Settings.h>
#include <rox/IUserAuthorization.h>

#include <QFile>
#include <QSaveFile>

namespace vesk {
namespace {

QString TokenPath()
{
    return os::HomeSubdirectory("session") + "/token";
}

/// A failure only means that the next start asks for the password.
void KeepToken(const std::wstring& token)
{
    QSaveFile file(TokenPath());
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        // Qt's commit does not look at the write of what it buffered: a token cut short would replace a whole one.
        if (file.write(QString::fromStdWString(token).toUtf8()) >= 0 && file.flush())
            file.commit();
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
        const bool refused = refusal && refusal->GetHttpCode() == rox::IUserAuthorization::WrongCredentials;
        errorText = refused ? std::wstring() : error.GetErrorMessage();
        return false;
    }
    KeepToken(session->GetAccessToken());
    return true;
}

bool CollaborationLoginManager::LoginByToken()
{
    QFile file(TokenPath());
    rox::ErrorCode error;
    return file.open(QIODevice::ReadOnly) &&
           rox::IUserAuthorization::Get()->LoginWithToken(QString::fromUtf8(file.readAll()).toStdWString(), error);
}

} // namespace vesk
