#pragma once

#include "store/Sql.h"

#include <optional>

/// The client's journal of owed store work: a small SQLite database in the home, `owed-work.db`, over one
/// connection a thread. Its transactions are its only lock, and each statement waits for another
/// application of the home that writes it only as long as its caller may. Whatever goes wrong throws a
/// Failure with the home's own reason.
namespace rox::journal {

/// How long a statement waits for another application of the home that writes the journal.
enum class Wait {
    Moment, ///< What the window's thread may spend on it.
    Work,   ///< What work that must be recorded to go on may wait.
    Close,  ///< What a give-back owed at the close may wait: the close waits with it.
};

QString Path();

int Execute(const char* statement, Wait wait, sql::Values values = {});
std::vector<sql::Row> All(const char* statement, Wait wait, sql::Values values = {});
std::optional<sql::Row> First(const char* statement, Wait wait, sql::Values values = {});

/// Holds the journal's write lock from its start, and rolls back unless it is committed.
class Transaction
{
public:
    explicit Transaction(Wait wait);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Wait m_wait;
    bool m_committed = false;
};

/// Why a journal that could not be read was put aside, once, for the person to be told.
std::optional<QString> TakeSetAsideNotice();

} // namespace rox::journal
