#include "OwedJournal.h"

#include "Failure.h"
#include "Text.h"

#include <os/Paths.h>
#include <rox/FileFailure.h>
#include <rox/WholeFile.h>

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rox::journal {
namespace {

using sql::SqliteResult;

/// Far more than a journal of as much work as it takes can grow to: a larger file is no journal of ours.
constexpr qint64 MaxJournalBytes = 64 << 20;

/// The journal's own version, in user_version.
constexpr int JournalVersion = 1;

const char Schema[] = R"(
CREATE TABLE works (
    id TEXT PRIMARY KEY, store TEXT NOT NULL, user_id TEXT NOT NULL, account TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '', instance TEXT NOT NULL, state INTEGER NOT NULL, sender TEXT, made INTEGER);
CREATE INDEX works_by_account ON works (store, user_id);
CREATE TABLE steps (
    key TEXT PRIMARY KEY, work TEXT NOT NULL REFERENCES works ON DELETE CASCADE, position INTEGER NOT NULL,
    kind TEXT NOT NULL, project TEXT NOT NULL DEFAULT '', dataset TEXT NOT NULL DEFAULT '',
    building TEXT NOT NULL DEFAULT '', type INTEGER NOT NULL DEFAULT 0, earlier INTEGER NOT NULL DEFAULT 0);
CREATE INDEX steps_by_work ON steps (work, position)
)";

/// The columns that the journal's statements name, which a file that is no journal of ours lacks.
const char* const Columns[] = {
    "SELECT id, store, user_id, account, name, instance, state, sender, made FROM works LIMIT 0",
    "SELECT key, work, position, kind, project, dataset, building, type, earlier FROM steps LIMIT 0",
};

int MillisecondsOf(Wait wait)
{
    switch (wait) {
    case Wait::Moment:
        return 100;
    case Wait::Work:
        return 2000;
    case Wait::Close:
        break;
    }
    return 5000;
}

std::mutex noticeMutex;
std::optional<QString> setAsideNotice;

void Notice(const QString& text)
{
    const std::lock_guard lock(noticeMutex);
    setAsideNotice = text;
}

/// Whether the journal's file or its log has come up to the size that this process may write.
bool IsAtSizeLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    // A write of SQLite's takes some pages at once.
    constexpr qint64 WriteBytes = 64 << 10;
    for (const char* suffix : {"", "-wal"}) {
        struct stat status = {};
        if (::stat(QFile::encodeName(Path() + suffix), &status) == 0 &&
            qint64(status.st_size) + WriteBytes >= qint64(limit.rlim_cur))
            return true;
    }
    return false;
}

/// The home's reason for a write that the journal's database could not make, which SQLite tells only as a
/// refusal, a full disk or an error of the disk.
QString HomeReason()
{
    if (IsAtSizeLimit())
        return DescribeFileFailure(EFBIG);
    if (sql::IsNearlyFull(os::HomeDirectory()))
        return DescribeFileFailure(ENOSPC);
    if (::access(QFile::encodeName(os::HomeDirectory()), W_OK) != 0)
        return DescribeFileFailure(errno);
    if (::access(QFile::encodeName(Path()), W_OK) != 0 && errno != ENOENT)
        return DescribeFileFailure(errno);
    return DescribeFileFailure(EIO);
}

[[noreturn]] void FailWith(const QString& reason)
{
    if (reason == DescribeFileFailure(ENOSPC))
        throw Failure{ErrorCode::DiskFull()};
    Fail(errors::WriteFile, QString("无法写入文件%1：%2").arg(Path(), reason));
}

/// A file that is no journal goes aside with the time in its name, where the person can look at it, and a
/// new journal begins.
void PutAside(const QString& why)
{
    const QString aside = Path() + ".set-aside-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    if (::rename(QFile::encodeName(Path()), QFile::encodeName(aside)) != 0) {
        const QString reason = DescribeFileFailure(errno);
        Notice(QString("未能读取待撤销操作的记录（%1），也未能将其移开：%2").arg(why, reason));
        FailWith(reason);
    }
    for (const char* suffix : {"-wal", "-shm"})
        ::rename(QFile::encodeName(Path() + suffix), QFile::encodeName(aside + suffix));
    Notice(QString("未能读取待撤销操作的记录（%1），已将其移到%2").arg(why, aside));
}

/// The journal's file must be a plain file of this user's, of a journal's size; SQLite then makes its -wal
/// and -shm files with its mode. A link or anything else beside it under their names is not followed.
void InspectFile()
{
    const QByteArray path = QFile::encodeName(Path());
    struct stat status = {};
    if (::lstat(path, &status) != 0) {
        if (errno != ENOENT)
            FailWith(DescribeFileFailure(errno));
        const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0 && errno != EEXIST)
            FailWith(DescribeFileFailure(errno));
        if (descriptor >= 0)
            ::close(descriptor);
    } else if (S_ISLNK(status.st_mode)) {
        PutAside("它是一个符号链接");
        return InspectFile();
    } else if (!S_ISREG(status.st_mode)) {
        PutAside("它不是一个普通文件");
        return InspectFile();
    } else if (status.st_uid != ::geteuid()) {
        PutAside("它属于另一个用户");
        return InspectFile();
    } else if (status.st_nlink != 1) {
        // A second name of the file, such as one of the store's, would be written too.
        PutAside("它还有别的名字");
        return InspectFile();
    } else if (status.st_size > MaxJournalBytes) {
        PutAside("它过大");
        return InspectFile();
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray beside = path + suffix;
        if (::lstat(beside, &status) == 0 &&
            (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_nlink != 1))
            ::unlink(beside);
    }
}

class Connection
{
public:
    QSqlQuery Run(const QString& statement, Wait wait, sql::Values values)
    {
        if (m_database.Get().isOpen() && transactionDepth == 0 && !IsStillAtItsPath())
            Close();
        if (!m_database.Get().isOpen())
            Open();
        SetWait(wait);
        return sql::Run(m_database.Get(), statement, std::vector<sql::Value>(values), Fails());
    }

    /// Throws what the error tells, as the person reads it.
    sql::FailureOf Fails()
    {
        return [this](const QSqlError& error) { Throw(error); };
    }

    [[noreturn]] void Throw(const QSqlError& error)
    {
        switch (sql::PrimaryResultOf(error)) {
        case SqliteResult::Busy:
        case SqliteResult::Locked:
            FailWith("另一个应用程序正在写入");
        case SqliteResult::Full:
            if (IsAtSizeLimit())
                FailWith(DescribeFileFailure(EFBIG));
            throw Failure{ErrorCode::DiskFull()};
        case SqliteResult::Corrupt:
        case SqliteResult::NotADatabase:
            // Put aside when it is opened again, by this call's caller or the next one.
            m_isDamaged = true;
            Close();
            FailWith("它已损坏");
        case SqliteResult::Permission:
        case SqliteResult::ReadOnly:
        case SqliteResult::IoError:
        case SqliteResult::CannotOpen:
            break;
        }
        FailWith(HomeReason());
    }

    int transactionDepth = 0;

private:
    void Open()
    {
        if (std::optional<QString> failure = MakeFolder(os::HomeDirectory()))
            Fail(errors::WriteFile, *failure);
        if (std::exchange(m_isDamaged, false)) {
            PutAside("它已损坏");
        }
        InspectFile();
        QSqlDatabase& database = m_database.Get();
        database.setDatabaseName(Path());
        database.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(MillisecondsOf(Wait::Moment)));
        m_wait = Wait::Moment;
        if (!database.open())
            Throw(database.lastError());
        m_file = FileAtPath();
        try {
            for (const char* pragma : {"journal_mode = WAL", "synchronous = FULL", "foreign_keys = ON"})
                Run(QString("PRAGMA ") + pragma, Wait::Work, {});
            EnsureSchema();
        } catch (const Failure&) {
            Close();
            throw;
        }
    }

    void Close()
    {
        if (m_database.Get().isOpen())
            m_database.Get().close();
    }

    /// The device and inode of the file at the journal's path, if any.
    static std::optional<std::pair<dev_t, ino_t>> FileAtPath()
    {
        struct stat status = {};
        if (::lstat(QFile::encodeName(Path()), &status) != 0)
            return std::nullopt;
        return std::pair(status.st_dev, status.st_ino);
    }

    /// Another application of the home may have put the journal aside and begun a new one, or the home may
    /// have moved: what this connection writes into a file that is no longer at the path, nobody reads.
    bool IsStillAtItsPath() const
    {
        const auto file = FileAtPath();
        return file && file == m_file;
    }

    void SetWait(Wait wait)
    {
        if (wait == m_wait)
            return;
        m_wait = wait;
        QSqlQuery query(m_database.Get());
        query.exec(QString("PRAGMA busy_timeout = %1").arg(MillisecondsOf(wait)));
    }

    /// A database that SQLite finds damaged, or one of another shape, is put aside and begun again.
    void EnsureSchema()
    {
        const auto check = First("PRAGMA quick_check", Wait::Work);
        if (!check || check->Text("quick_check") != "ok") {
            m_isDamaged = true;
            FailWith("它已损坏");
        }
        const int version = First("PRAGMA user_version", Wait::Work).value().Int("user_version");
        if (version == JournalVersion) {
            for (const char* statement : Columns)
                Run(statement, Wait::Work, {});
            return;
        }
        if (version != 0 || First("SELECT 1 FROM sqlite_master", Wait::Work)) {
            m_isDamaged = true;
            FailWith("它不是本程序的记录");
        }
        Transaction transaction(Wait::Work);
        if (First("PRAGMA user_version", Wait::Work).value().Int("user_version") == 0) {
            for (const QString& statement : QString(Schema).split(';'))
                Run(statement, Wait::Work, {});
            Run(QString("PRAGMA user_version = %1").arg(JournalVersion), Wait::Work, {});
        }
        transaction.Commit();
    }

    sql::NamedDatabase m_database{"owed-work-" + NewId()};
    Wait m_wait = Wait::Moment;
    bool m_isDamaged = false;
    std::optional<std::pair<dev_t, ino_t>> m_file; ///< The file that the connection opened.
};

thread_local Connection connection;

} // namespace

QString Path()
{
    return os::HomeDirectory() + "/owed-work.db";
}

int Execute(const char* statement, Wait wait, sql::Values values)
{
    return connection.Run(statement, wait, values).numRowsAffected();
}

std::vector<sql::Row> All(const char* statement, Wait wait, sql::Values values)
{
    QSqlQuery query = connection.Run(statement, wait, values);
    return sql::RowsOf(query, connection.Fails());
}

std::optional<sql::Row> First(const char* statement, Wait wait, sql::Values values)
{
    QSqlQuery query = connection.Run(statement, wait, values);
    return sql::FirstRowOf(query);
}

Transaction::Transaction(Wait wait)
    : m_wait(wait)
{
    if (connection.transactionDepth > 0)
        Fail(errors::InvalidArgument, "待撤销操作的记录已在写入");
    Execute("BEGIN IMMEDIATE", wait);
    ++connection.transactionDepth;
}

Transaction::~Transaction()
{
    if (m_committed)
        return;
    --connection.transactionDepth;
    try {
        Execute("ROLLBACK", m_wait);
    } catch (const Failure&) {
        // After some errors SQLite has rolled back by itself.
    }
}

void Transaction::Commit()
{
    Execute("COMMIT", m_wait);
    m_committed = true;
    --connection.transactionDepth;
}

std::optional<QString> TakeSetAsideNotice()
{
    const std::lock_guard lock(noticeMutex);
    return std::exchange(setAsideNotice, std::nullopt);
}

} // namespace rox::journal
