#pragma once

#include <os/Paths.h>

#include <QSqlDatabase>
#include <QSqlQuery>

namespace support {

/// A store whose write lock another connection holds until the end, as a busy service would.
class BusyStore
{
public:
    BusyStore()
    {
        m_other = QSqlDatabase::addDatabase("QSQLITE", "other");
        m_other.setDatabaseName(os::StoreDirectory() + "/store.db");
        m_busy = m_other.open() && QSqlQuery(m_other).exec("BEGIN IMMEDIATE");
    }
    ~BusyStore() { End(); }

    bool IsBusy() const { return m_busy; }
    void End()
    {
        m_other.close();
        m_busy = false;
    }

private:
    QSqlDatabase m_other;
    bool m_busy = false;
};

} // namespace support
