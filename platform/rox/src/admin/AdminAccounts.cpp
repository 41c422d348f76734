/*
 * Manages users, their sessions, the withhold rule and the feedback straight in the SQL store, and
 * checks that store for damage. The functions put their statements into Read or Write, which turn
 * a Failure into an Error; Write adds a transaction. Some writes build on others, as AddUser does
 * on UpdateUser, so a Write can run inside another Write.
 */
#include "Operation.h"

#include <rox/AppVersion.h>

namespace rox::admin {
namespace {

// The braces fill User by position, so the order here has to follow the order of its members.
User ToUser(const sql::Row& row)
{
    return {row.Text("id"),
            row.Text("account"),
            row.Text("name"),
            AccountType(row.Int("type")),
            row.Flag("enterprise_allowed"),
            row.List("rights"),
            row.Int("project_limit"),
            row.Int64("storage_bytes")};
}

constexpr char CleanUpAdvice[] = "无记录的文件可用“vesk-admin clean-up”删除";

} // namespace

bool IsStoreEmpty()
{
    return Read([] { return !sql::First("SELECT 1 FROM users"); });
}

void Atomically(const std::function<void()>& work)
{
    // Functions of this namespace that work calls open their own Write inside this one. If one of
    // them throws, the commit here is not reached.
    Write(work);
}

void CleanUpContents()
{
    Read(store::RemoveUnusedContents);
}

QString CheckIntegrity()
{
    try {
        QStringList findings;
        // SQLite answers a sound database with the single text ok, which is no finding.
        if (const QString database = sql::First("PRAGMA integrity_check")->Text("integrity_check"); database != "ok")
            findings << database;
        for (const QString& id : store::FindDamagedContents())
            findings << "协同存储中的文件已损坏：" + id;
        const QStringList orphaned = store::FindOrphanedFiles();
        for (const QString& name : orphaned)
            findings << "协同存储中的文件无记录：" + name;
        // The advice comes once, after the last file without a record. One damaged content and two
        // such files give four lines: three findings and the advice.
        if (!orphaned.isEmpty())
            findings << CleanUpAdvice;
        return findings.isEmpty() ? "ok" : findings.join('\n');
    } catch (const Failure& failure) {
        // A check that cannot be completed is answered as text too, so the caller sees the
        // failure's message where the findings would be.
        return ToQt(failure.error.GetErrorMessage());
    }
}

QString AddUser(const User& user, const QString& password)
{
    return Write([&] {
        User added = user;
        // The id is settled before the insert, because the later steps and the returned value all
        // need the same one.
        added.id = IdOrNew(user.id);
        if (user.account.isEmpty())
            Refuse(http::BadRequest, "账号不能为空");
        // OR IGNORE turns a clash with a unique key into zero inserted rows, which counts as false
        // here and becomes a Conflict.
        if (!sql::Execute("INSERT OR IGNORE INTO users (id, account) VALUES (?, ?)", {added.id, user.account}))
            Refuse(http::Conflict, "账号" + user.account + "已存在");
        // The new row holds just the id and the account so far. UpdateUser fills in the rest,
        // including the default for an empty name.
        UpdateUser(added);
        store::SetPassword(added.id, password);
        return added.id;
    });
}

User GetUser(const QString& account)
{
    return Read([&] { return ToUser(store::RequireAccount(account)); });
}

std::vector<User> GetUsers()
{
    return Read([] {
        std::vector<User> users;
        for (const sql::Row& row : sql::All("SELECT * FROM users ORDER BY rowid"))
            users.push_back(ToUser(row));
        return users;
    });
}

void UpdateUser(const User& user)
{
    Write([&] {
        store::RequireUser(user.id);
        // An empty name is stored as the account. The rights become one comma-separated text, so a
        // right must not contain a comma itself.
        sql::Execute(R"(UPDATE users SET account = ?, name = ?, type = ?, enterprise_allowed = ?, rights = ?,
            project_limit = ?, storage_bytes = ? WHERE id = ?)",
                     {user.account, user.name.isEmpty() ? user.account : user.name, user.type, user.enterpriseAllowed,
                      user.rights.join(','), user.projectLimit, user.storageBytes, user.id});
    });
}

void SetPassword(const QString& account, const QString& password)
{
    Write([&] {
        store::SetPassword(IdOfAccount(account), password);
        // Sessions opened under the former password end in the same transaction that changes it.
        ExpireSessions(account);
    });
}

void ExpireSessions(const QString& account)
{
    Write([&] {
        // An empty account means everybody: all sessions expire, so a caller must not pass an
        // unset account by accident.
        if (account.isEmpty())
            sql::Execute("UPDATE sessions SET expires = 0");
        else
            sql::Execute("UPDATE sessions SET expires = 0 WHERE user = ?", {IdOfAccount(account)});
    });
}

void SetWithholdRule(const WithholdRule& rule)
{
    Write([&] {
        // An empty minimum version skips the check and is stored as it is.
        if (!rule.minimumVersion.isEmpty() && !vesk::AppVersion::Parse(rule.minimumVersion.toStdString()))
            Refuse(http::BadRequest, "版本号无效：" + rule.minimumVersion);
        // The id is fixed at 1, so a new rule takes the place of the one before it, with all its
        // fields.
        sql::Execute(
            "INSERT OR REPLACE INTO withhold_rule (id, maintenance, minimum_version, notice) VALUES (1, ?, ?, ?)",
            {rule.maintenance, rule.minimumVersion, rule.notice});
    });
}

std::vector<Feedback> GetFeedback()
{
    return Read([] {
        std::vector<Feedback> list;
        for (const sql::Row& row : sql::All("SELECT * FROM feedback JOIN users ON id = user ORDER BY created"))
            list.push_back(
                {row.Text("account"), TimeText(row.Int64("created")), row.Text("text"), row.Text("contact")});
        return list;
    });
}

} // namespace rox::admin
