#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

/// The store's database, over one connection a thread. Statements are literals and values are bound.
/// Whatever goes wrong throws a Failure.
namespace rox::sql {

class Value
{
public:
    // Qt would bind a null string as NULL.
    Value(const QString& text)
        : m_value(text.isNull() ? QString("") : text)
    {}
    Value(const std::string& text)
        : Value(QString::fromStdString(text))
    {}
    Value(const std::wstring& text)
        : Value(QString::fromStdWString(text))
    {}
    Value(const QByteArray& bytes)
        : m_value(bytes)
    {}
    template <class Number, class = std::enable_if_t<std::is_integral_v<Number> || std::is_enum_v<Number>>>
    Value(Number number)
        : m_value(static_cast<qlonglong>(number))
    {}

    const QVariant& Get() const { return m_value; }

private:
    QVariant m_value;
};

using Values = std::initializer_list<Value>;

class Row
{
public:
    explicit Row(const QSqlRecord& record)
        : m_record(record)
    {}

    QString Text(const char* column) const { return m_record.value(column).toString(); }
    std::wstring Wide(const char* column) const { return Text(column).toStdWString(); }
    std::string Utf8(const char* column) const { return Text(column).toStdString(); }
    QByteArray Bytes(const char* column) const { return m_record.value(column).toByteArray(); }
    int Int(const char* column) const { return m_record.value(column).toInt(); }
    qint64 Int64(const char* column) const { return m_record.value(column).toLongLong(); }
    bool Flag(const char* column) const { return Int(column) != 0; }
    QStringList List(const char* column) const { return Text(column).split(',', Qt::SkipEmptyParts); }

    /// One member a column.
    QJsonObject ToJson() const;

private:
    QSqlRecord m_record;
};

/// SQLite's primary result codes, as far as the store and the client's journal tell them apart.
enum class SqliteResult {
    Permission = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    NotADatabase = 26
};

/// The primary result code of an error of Qt's SQLite driver, which tells the extended one.
inline SqliteResult PrimaryResultOf(const QSqlError& error)
{
    constexpr int PrimaryResult = 0xff;
    return SqliteResult(error.nativeErrorCode().toInt() & PrimaryResult);
}

/// A connection of Qt's to SQLite, removed with the object. It is named, because others use and close Qt's
/// default one; the store and the client's journal each keep one a thread.
class NamedDatabase
{
public:
    explicit NamedDatabase(QString name)
        : m_name(std::move(name))
    {}
    NamedDatabase(const NamedDatabase&) = delete;
    NamedDatabase& operator=(const NamedDatabase&) = delete;
    ~NamedDatabase();

    /// Added to Qt's connections when first asked for.
    QSqlDatabase& Get();

private:
    QString m_name;
    QSqlDatabase m_database;
};

/// What a database makes of an error of SQLite's: it throws.
using FailureOf = std::function<void(const QSqlError&)>;

/// Prepares the statement, binds the values and runs it, reading forward only.
QSqlQuery Run(QSqlDatabase& database, const QString& statement, const std::vector<Value>& values,
              const FailureOf& fail);

/// The rows of a query that ran, or its first one; a page that cannot be read on the way fails too.
std::vector<Row> RowsOf(QSqlQuery& query, const FailureOf& fail);
std::optional<Row> FirstRowOf(QSqlQuery& query);

/// Makes the folder if it is missing, and keeps it to its owner whatever the umask: the store holds
/// every account's password hash and every project.
void KeepFolderToOwner(const QString& folder);

/// Whether the folder's disk has no room left for the writes of a SQLite database in it.
bool IsNearlyFull(const QString& folder);

/// Whether the disk of the store has no room left for its writes.
bool IsStoreDiskFull();

/// Answers the number of rows changed.
int Execute(const char* statement, Values values = {});

std::vector<Row> All(const char* statement, Values values = {});
std::optional<Row> First(const char* statement, Values values = {});

/// For a statement that is put together from the store's own schema, with as many values as it needs.
std::optional<Row> First(const QString& statement, const std::vector<Value>& values);

/// The first row, or a refusal that says that there is no `what`.
Row Require(const QString& what, const char* statement, Values values = {});

/// The next place in the store's own order, which no clock decides and which never comes again. Taken
/// inside a transaction.
qint64 NextInStoreOrder();

/// Holds the store's write lock, and rolls back unless it is committed. Transactions nest.
class Transaction
{
public:
    Transaction();
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    bool m_outermost;
    bool m_committed = false;
};

/// The statements that make an empty store, separated by semicolons, and their number in user_version.
extern const char Schema[];
constexpr int SchemaVersion = 5;

/// What brings a store of each earlier version to the next, statements separated by semicolons: the first
/// entry is for version 1.
extern const char* const Upgrades[SchemaVersion - 1];

} // namespace rox::sql
