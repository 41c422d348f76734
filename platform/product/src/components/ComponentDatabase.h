#pragma once

#include <vesk/ComponentHttpUtils.h>

#include <QSqlQuery>
#include <QVariantList>

#include <functional>
#include <optional>

namespace vesk {

/// One product database, open for as long as the object lives. A missing file reads as empty and
/// cannot be written.
class ComponentDatabase
{
public:
    explicit ComponentDatabase(const std::wstring& path);
    ComponentDatabase(const ComponentDatabase&) = delete;
    ComponentDatabase& operator=(const ComponentDatabase&) = delete;
    ~ComponentDatabase();

    /// From component id to public id.
    std::map<std::wstring, std::wstring> GetPublicIds() const;
    std::optional<VeskComponent> Find(const std::wstring& id, int version) const;

    /// Of each component, the version that documents should use, if the database has it.
    std::map<std::wstring, VeskComponent> GetWanted() const;

    bool PutPublicId(const VeskComponent& component);
    bool Put(const VeskComponent& component);
    bool SetWantedVersion(const std::wstring& id, int version);

    /// Keeps what `work` wrote only when it answers true.
    bool Atomically(const std::function<bool()>& work);

private:
    QSqlQuery Run(const QString& statement, const QVariantList& values = {}) const;

    QString m_connection;
};

} // namespace vesk
