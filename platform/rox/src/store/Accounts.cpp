/*
 * Keeps passwords, login sessions and storage quotas in the store. A login takes two steps:
 * CheckPassword does the slow derivation without a transaction and answers what it matched, then
 * OpenSession confirms that match under the write lock and creates the session. The caller gets
 * the token itself, while the table holds only its hash, by which the other session functions find
 * the row. Quotas are computed from the projects and contents on each request, so there is no
 * counter to keep in step.
 */
#include "Accounts.h"

#include "Failure.h"
#include "Text.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <array>

namespace rox::store {
namespace {

// 1,209,600,000 ms, counted from the login or the last ProlongSession.
constexpr qint64 SessionLifetimeMs = qint64(14) * 24 * 3600 * 1000;

// Eight words of four bytes give 32 bytes, used as a salt or, in hex, as a token of 64 characters.
QByteArray RandomBytes()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return {reinterpret_cast<const char*>(words.data()), sizeof words};
}

QByteArray HashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
}

// A token is 256 random bits, so it needs no salt or repeated hashing as a password does. The hash
// must come out the same each time, because rows are looked up by it.
QByteArray HashToken(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

sql::Row RequireUser(const QString& userId)
{
    return sql::Require("用户", "SELECT * FROM users WHERE id = ?", {userId});
}

sql::Row RequireAccount(const QString& account)
{
    return sql::Require("账号" + account, "SELECT * FROM users WHERE account = ?", {account});
}

void SetPassword(const QString& userId, const QString& password)
{
    // Stored with the hash, and CheckPassword derives with the stored number, so a change here
    // leaves existing passwords usable.
    constexpr int Iterations = 20'000;
    if (password.isEmpty())
        Refuse(http::BadRequest, "密码不能为空");
    const QByteArray salt = RandomBytes();
    sql::Execute("UPDATE users SET salt = ?, iterations = ?, password_hash = ? WHERE id = ?",
                 {salt, Iterations, HashPassword(password, salt, Iterations), userId});
}

std::optional<PasswordMatch> CheckPassword(const QString& account, const QString& password)
{
    // A row with 0 iterations has no password to match. An unknown account and a wrong password
    // give the same empty answer.
    const auto user = sql::First("SELECT * FROM users WHERE account = ? AND iterations > 0", {account});
    if (!user || HashPassword(password, user->Bytes("salt"), user->Int("iterations")) != user->Bytes("password_hash"))
        return std::nullopt;
    return PasswordMatch{user->Text("id"), user->Bytes("salt"), user->Int("iterations"), user->Bytes("password_hash")};
}

std::optional<QString> OpenSession(const PasswordMatch& password)
{
    const QString token = RandomBytes().toHex();
    sql::Transaction transaction;
    // The password still derives the stored hash only while salt, iterations and hash are those it matched; a new
    // password has a salt of its own.
    if (!sql::First("SELECT 1 FROM users WHERE id = ? AND salt = ? AND iterations = ? AND password_hash = ?",
                    {password.userId, password.salt, password.iterations, password.hash}))
        return std::nullopt;
    // Each successful login also clears out the expired sessions of all users.
    sql::Execute("DELETE FROM sessions WHERE expires <= ?", {Now()});
    sql::Execute("INSERT INTO sessions (token_hash, user, expires) VALUES (?, ?, ?)",
                 {HashToken(token), password.userId, Now() + SessionLifetimeMs});
    transaction.Commit();
    return token;
}

QString RequireSession(const QString& token)
{
    // A session whose expiry equals the current time has already ended, which agrees with the <=
    // of the deletion in OpenSession.
    const auto session =
        sql::First("SELECT user FROM sessions WHERE token_hash = ? AND expires > ?", {HashToken(token), Now()});
    if (!session)
        throw Failure{ErrorCode::SessionExpired()};
    return session->Text("user");
}

sql::Row ProlongSession(const QString& token)
{
    const qint64 now = Now();
    sql::Transaction transaction;
    // Checks and prolongs in one statement, so a session cannot expire between the two. No changed
    // row means that the token is unknown or expired; an expired session is not revived.
    if (sql::Execute("UPDATE sessions SET expires = ? WHERE token_hash = ? AND expires > ?",
                     {now + SessionLifetimeMs, HashToken(token), now}) == 0)
        throw Failure{ErrorCode::SessionExpired()};
    const sql::Row user = RequireUser(RequireSession(token));
    transaction.Commit();
    return user;
}

// A token without a session changes nothing and is no error.
void EndSession(const QString& token)
{
    sql::Execute("DELETE FROM sessions WHERE token_hash = ?", {HashToken(token)});
}

AccountQuota GetQuota(const QString& userId)
{
    // MAX keeps the rest from going below zero, which the cast to unsigned would turn into a huge
    // number: with 100 bytes allowed and 130 stored, the rest is 0. IFNULL covers a user without
    // contents, where SUM gives null. Sample projects do not count towards the limit.
    const sql::Row row = sql::Require("用户", R"(SELECT project_limit,
        (SELECT COUNT(*) FROM projects WHERE owner = u.id AND NOT sample) AS project_count,
        MAX(0, storage_bytes - (SELECT IFNULL(SUM(size), 0) FROM contents WHERE owner = u.id)) AS remaining
        FROM users u WHERE id = ?)",
                                      {userId});
    return {row.Int("project_limit"), row.Int("project_count"), std::uint64_t(row.Int64("remaining"))};
}

void RequireStorage(const QString& userId, qint64 bytes)
{
    // An upload that fills the room exactly is accepted: with 50 bytes left, 50 pass and 51 are
    // refused.
    if (GetQuota(userId).remainingBytes < std::uint64_t(bytes))
        Refuse(http::Forbidden, "存储空间已用完");
}

} // namespace rox::store
