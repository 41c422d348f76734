#pragma once

#include "Sql.h"

#include <rox/IUserAuthorization.h>

namespace rox::store {

sql::Row RequireUser(const QString& userId);
sql::Row RequireAccount(const QString& account);

void SetPassword(const QString& userId, const QString& password);

/// The user's id; nothing for a wrong account or password.
std::optional<QString> CheckPassword(const QString& account, const QString& password);

/// Answers the new token. The store keeps only its hash.
QString OpenSession(const QString& userId);

/// The user's id. Throws when the token is unknown, revoked or expired.
QString RequireSession(const QString& token);
void ProlongSession(const QString& token);
void EndSession(const QString& token);

AccountQuota GetQuota(const QString& userId);

/// Throws unless the user's storage can take that many more bytes.
void RequireStorage(const QString& userId, qint64 bytes);

} // namespace rox::store
