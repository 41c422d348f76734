/*
 * Reads and writes components in an SQLite file through a Qt connection that belongs to one
 * object. Run looks the connection up by name for each statement, and the other methods judge the
 * query it returns: reads by its rows, writes by whether it is active. Atomically groups writes
 * into a transaction. On a connection that is not open, reads come back empty and writes answer
 * false.
 */
#include "ComponentDatabase.h"

#include <tund/FileSystem.h>

#include <QSqlDatabase>
#include <QUuid>

namespace vesk {
namespace {

// ReadComponent takes these columns by position, so both must change together. The final space
// lets a WHERE or JOIN follow.
const QString SelectComponents = "SELECT Id, Version, Name, Category, Content FROM Component ";

QString Text(const std::wstring& text)
{
    return text.empty() ? QString("") : QString::fromStdWString(text); // A null string would be bound as NULL.
}

VeskComponent ReadComponent(const QSqlQuery& row)
{
    VeskComponent component;
    component.id = row.value(0).toString().toStdWString();
    component.version = row.value(1).toInt();
    component.name = row.value(2).toString().toStdWString();
    component.category = row.value(3).toString().toStdWString();
    component.content = row.value(4).toByteArray().toStdString();
    return component;
}

} // namespace

// Qt replaces a connection when its name is used again, so a fresh UUID lets several objects be
// open at once.
ComponentDatabase::ComponentDatabase(const std::wstring& path)
    : m_connection("product-" + QUuid::createUuid().toString())
{
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_connection);
    database.setDatabaseName(QString::fromStdWString(path));
    // SQLite would create an empty file for a missing path, so such a path is not opened.
    if (tund::FileInfo(path).IsFile())
        database.open();
}

ComponentDatabase::~ComponentDatabase()
{
    // Qt requires that no query still uses the connection here; the queries are locals of the
    // methods and are gone by now.
    QSqlDatabase::removeDatabase(m_connection);
}

std::map<std::wstring, std::wstring> ComponentDatabase::GetPublicIds() const
{
    std::map<std::wstring, std::wstring> ids;
    // emplace keeps the first entry of an id, so the row with the lowest version decides its
    // public id.
    for (QSqlQuery row = Run("SELECT Id, PublicCompId FROM ComponentId ORDER BY Version"); row.next();)
        ids.emplace(row.value(0).toString().toStdWString(), row.value(1).toString().toStdWString());
    return ids;
}

std::optional<VeskComponent> ComponentDatabase::Find(const std::wstring& id, int version) const
{
    QSqlQuery row = Run(SelectComponents + "WHERE Id = ? AND Version = ?", {Text(id), version});
    return row.next() ? std::optional(ReadComponent(row)) : std::nullopt;
}

std::map<std::wstring, VeskComponent> ComponentDatabase::GetWanted() const
{
    std::map<std::wstring, VeskComponent> components;
    for (QSqlQuery row = Run(SelectComponents + "JOIN WantedVersion USING (Id, Version)"); row.next();) {
        const VeskComponent component = ReadComponent(row);
        components.emplace(component.id, component);
    }
    return components;
}

bool ComponentDatabase::PutPublicId(const VeskComponent& component)
{
    // Readers look a component up under version 1, whichever version the project's library began with.
    return Run("INSERT OR IGNORE INTO ComponentId (PublicCompId, Id, Version) VALUES (?, ?, 1), (?, ?, ?)",
               {Text(component.publicId), Text(component.id), Text(component.publicId), Text(component.id),
                component.version})
        .isActive();
}

bool ComponentDatabase::Put(const VeskComponent& component)
{
    return PutPublicId(component) &&
           Run("INSERT OR REPLACE INTO Component (Id, Version, Name, Category, Content) VALUES (?, ?, ?, ?, ?)",
               {Text(component.id), component.version, Text(component.name), Text(component.category),
                QByteArray::fromStdString(component.content)})
               .isActive();
}

bool ComponentDatabase::SetWantedVersion(const std::wstring& id, int version)
{
    // When the version is already the wanted one, no row changes, yet the statement ran and the
    // answer is still true.
    return Run("INSERT INTO WantedVersion (Id, Version) VALUES (?, ?) "
               "ON CONFLICT (Id) DO UPDATE SET Version = excluded.Version WHERE Version != excluded.Version",
               {Text(id), version})
        .isActive();
}

bool ComponentDatabase::Atomically(const std::function<bool()>& work)
{
    // The false keeps Qt from opening the connection during the lookup, which would create a
    // missing file after all.
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    if (!database.isOpen() || !database.transaction())
        return false;
    // A failed commit is rolled back just like refused work. SQLite does not nest transactions, so
    // `work` must not call Atomically on the same object.
    if (work() && database.commit())
        return true;
    database.rollback();
    return false;
}

QSqlQuery ComponentDatabase::Run(const QString& statement, const QVariantList& values) const
{
    const QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(database);
    // If the statement is not run, the query stays inactive and has no rows, which callers take as
    // failure or as an empty result.
    if (database.isOpen() && query.prepare(statement)) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
    }
    return query;
}

} // namespace vesk
