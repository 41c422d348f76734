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
    QHash<QString, QString> grants; ///< The grant of each held permission, by which a release is owed.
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

inline Session CurrentSession()
{
    return Client()->session;
}

inline bool IsOffline()
{
    return !Client()->online;
}

} // namespace rox
