#include "Sql.h"

#include "Failure.h"
#include "Text.h"

#include <os/DiskSpace.h>
#include <os/Paths.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace rox::sql {
namespace {

/// The reasons that a person is shown are short: a login tells them on one line. Where a store that
/// has no room is still to be made, SQLite says only that it could not write.
[[noreturn]] void Throw(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    switch (PrimaryResultOf(error)) {
    case SqliteResult::Full:
        throw Failure{StoreFull()};
    case SqliteResult::IoError:
        throw Failure{IsStoreDiskFull() ? StoreFull() : ErrorCode::Server(L"协同存储读写出错")};
    case SqliteResult::Busy:
    case SqliteResult::Locked:
        throw Failure{StoreBusy()};
    case SqliteResult::Corrupt:
    case SqliteResult::NotADatabase:
        throw Failure{ErrorCode::Server(L"协同存储已损坏")};
    case SqliteResult::CannotOpen:
        throw Failure{ErrorCode::Server(L"协同存储无法打开")};
    default:
        throw Failure{ErrorCode::Server(QString("协同存储不可用（错误%1）").arg(code).toStdWString())};
    }
}

/// The folders before the database is opened. A folder that was there before is left as it is, since
/// VESK_STORE may name one that holds more than the store; `content/` is the store's own, and keeps the
/// older content files of a store that was made before from others.
void KeepFoldersToOwner()
{
    const QString store = os::StoreDirectory();
    if (!QFileInfo::exists(store))
        KeepFolderToOwner(store);
    KeepFolderToOwner(store + "/content");
}

/// SQLite makes the database file as the umask lets it when it opens it, and gives the -wal and -shm files
/// the database's mode when a statement first needs them. Those of a store that was made before are
/// tightened the same way.
void KeepToOwner(const QString& database)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::setPermissions(database + suffix, QFile::ReadOwner | QFile::WriteOwner);
}

/// This thread's connection.
class Connection
{
public:
    QSqlQuery Run(const QString& statement, Values values) { return Run(statement, std::vector<Value>(values)); }

    QSqlQuery Run(const QString& statement, const std::vector<Value>& values)
    {
        if (!m_database.Get().isOpen())
            Open();
        return sql::Run(m_database.Get(), statement, values, &Throw);
    }

    int transactionDepth = 0;

private:
    void Open()
    {
        QSqlDatabase& connection = m_database.Get();
        const QString database = os::StoreDirectory() + "/store.db";
        KeepFoldersToOwner();
        connection.setDatabaseName(database);
        connection.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
        if (!connection.open())
            Throw(connection.lastError());
        KeepToOwner(database);
        try {
            for (const char* pragma : {"journal_mode = WAL", "synchronous = FULL", "foreign_keys = ON"})
                Run(QString("PRAGMA ") + pragma, {});
            EnsureSchema();
        } catch (const Failure&) {
            connection.close();
            throw;
        }
    }

    static int StoredSchemaVersion() { return First("PRAGMA user_version").value().Int("user_version"); }

    void EnsureSchema()
    {
        if (StoredSchemaVersion() == SchemaVersion)
            return;
        Transaction transaction;
        // Asked again under the lock: another process may have been quicker.
        if (const int version = StoredSchemaVersion(); version == 0) {
            for (const QString& statement : QString(Schema).split(';'))
                Run(statement, {});
        } else if (version < SchemaVersion) {
            for (int step = version; step < SchemaVersion; ++step) {
                for (const QString& statement : QString(Upgrades[step - 1]).split(';'))
                    Run(statement, {});
            }
        } else if (version > SchemaVersion) {
            throw Failure{ErrorCode::Server(L"协同存储的格式较新")};
        }
        Run(QString("PRAGMA user_version = %1").arg(SchemaVersion), {});
        transaction.Commit();
    }

    NamedDatabase m_database{"rox-" + NewId()};
};

thread_local Connection connection;

} // namespace

NamedDatabase::~NamedDatabase()
{
    if (!m_database.isValid())
        return;
    m_database = {};
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase& NamedDatabase::Get()
{
    if (!m_database.isValid())
        m_database = QSqlDatabase::addDatabase("QSQLITE", m_name);
    return m_database;
}

QSqlQuery Run(QSqlDatabase& database, const QString& statement, const std::vector<Value>& values, const FailureOf& fail)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        fail(query.lastError());
    for (const Value& value : values)
        query.addBindValue(value.Get());
    if (!query.exec())
        fail(query.lastError());
    return query;
}

std::vector<Row> RowsOf(QSqlQuery& query, const FailureOf& fail)
{
    std::vector<Row> rows;
    while (query.next())
        rows.emplace_back(query.record());
    if (query.lastError().isValid())
        fail(query.lastError());
    return rows;
}

std::optional<Row> FirstRowOf(QSqlQuery& query)
{
    // Qt's driver steps to the first row as it runs the statement, so a page that cannot be read fails
    // the run, and next() only hands over that row.
    if (query.next())
        return Row(query.record());
    return std::nullopt;
}

void KeepFolderToOwner(const QString& folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool IsNearlyFull(const QString& folder)
{
    // Less than SQLite needs for a few pages of its journal.
    constexpr qint64 NearlyFullBytes = 1 << 20;
    const auto free = os::GetFreeDiskSpace(folder);
    return free && *free < NearlyFullBytes;
}

bool IsStoreDiskFull()
{
    return IsNearlyFull(os::StoreDirectory());
}

QJsonObject Row::ToJson() const
{
    QJsonObject object;
    for (int column = 0; column < m_record.count(); ++column)
        object[m_record.fieldName(column)] = QJsonValue::fromVariant(m_record.value(column));
    return object;
}

int Execute(const char* statement, Values values)
{
    return connection.Run(statement, values).numRowsAffected();
}

std::vector<Row> All(const char* statement, Values values)
{
    QSqlQuery query = connection.Run(statement, values);
    return RowsOf(query, &Throw);
}

std::optional<Row> First(const char* statement, Values values)
{
    QSqlQuery query = connection.Run(statement, values);
    return FirstRowOf(query);
}

std::optional<Row> First(const QString& statement, const std::vector<Value>& values)
{
    QSqlQuery query = connection.Run(statement, values);
    return FirstRowOf(query);
}

Row Require(const QString& what, const char* statement, Values values)
{
    if (auto row = First(statement, values))
        return *row;
    Refuse(http::NotFound, what + "不存在");
}

qint64 NextInStoreOrder()
{
    Execute("INSERT INTO store_order DEFAULT VALUES");
    const qint64 next = First("SELECT last_insert_rowid() AS next").value().Int64("next");
    // The sequence of the table keeps the highest number that it gave.
    Execute("DELETE FROM store_order WHERE id < ?", {next});
    return next;
}

Transaction::Transaction()
    : m_outermost(connection.transactionDepth == 0)
{
    Execute(m_outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    ++connection.transactionDepth;
}

Transaction::~Transaction()
{
    if (m_committed)
        return;
    --connection.transactionDepth;
    try {
        Execute(m_outermost ? "ROLLBACK" : "ROLLBACK TO nested");
        if (!m_outermost)
            Execute("RELEASE nested");
    } catch (const Failure&) {
        // After some errors SQLite has rolled back by itself.
    }
}

void Transaction::Commit()
{
    Execute(m_outermost ? "COMMIT" : "RELEASE nested");
    m_committed = true;
    --connection.transactionDepth;
}

} // namespace rox::sql
