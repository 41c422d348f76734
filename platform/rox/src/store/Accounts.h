#pragma once

#include "Sql.h"

#include <rox/IUserAuthorization.h>

namespace rox::store {

sql::Row RequireUser(const QString& userId);
sql::Row RequireAccount(const QString& account);

void SetPassword(const QString& userId, const QString& password);

/// What a password matched: the user, and the stored hash with what derived it.
struct PasswordMatch
{
    QString userId;
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;
};

/// Nothing for a wrong account or password.
std::optional<PasswordMatch> CheckPassword(const QString& account, const QString& password);

/// Answers the new token, or nothing when the password has been changed since it matched: the transaction
/// that opens the session asks again. The store keeps only the token's hash.
std::optional<QString> OpenSession(const PasswordMatch& password);

/// The user's id. Throws when the token is unknown, revoked or expired.
QString RequireSession(const QString& token);

/// Prolongs a session that is still alive, in the transaction that finds it so, and answers its user's row.
/// Throws as RequireSession.
sql::Row ProlongSession(const QString& token);
void EndSession(const QString& token);

AccountQuota GetQuota(const QString& userId);

/// Throws unless the user's storage can take that many more bytes.
void RequireStorage(const QString& userId, qint64 bytes);

} // namespace rox::store
