#pragma once

#include <rox/AppVersion.h>
#include <rox/IUserAuthorization.h>

#include <QHash>
#include <QSet>
#include <QString>

#include <mutex>

namespace rox {

struct Session
{
    QString token;
    QString userId;
    QString account;
    QString userName;
    AccountType accountType = AccountType::Unknown;
};

/// What this process's client knows without asking anybody.
struct ClientState
{
    Session session;
    bool online = true;
    std::wstring appName, appKey, appSecret;
    vesk::AppVersion appVersion;
    QSet<QString> editableDatasets; ///< Held when last asked, or samples.
    QSet<QString> heldDatasets;     ///< Held when last asked: those whose permission this process has to give up.
    QSet<QString> owedReleases;     ///< Permissions that were given up while the service could not be told.
    /// The instance that held a work unit when this process was last refused it, or nothing.
    QHash<QString, QString> seenHolders;
};

/// The state, locked for as long as the object lives: `Client()->session`.
class Client
{
public:
    Client();

    ClientState* operator->() const;

    /// Tells this running application from others, also of the same user.
    static const QString& InstanceId();

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};

/// For each call that reaches the service. It needs no session: only this process knows its instance id.
void SendOwedReleases();

/// For each call that reaches the service, and after a login: what given-up work left in the store is
/// taken back, as far as the session allows.
void SendOwedUndos();

/// At the start, what another run of the home left to take back.
void ReloadOwedUndos();

/// A permission that this process takes again is no longer to be given back.
void ForgetOwedGiveBack(const QString& datasetId);

/// At the close: the permissions that this process was to give back may now be given back by another.
void UnmarkThisInstance();

inline Session CurrentSession()
{
    return Client()->session;
}

inline bool IsOffline()
{
    return !Client()->online;
}

} // namespace rox
