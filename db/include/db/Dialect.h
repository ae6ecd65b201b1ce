#pragma once
// What differs between the database engines, answered by one dialect object per kind of database
// (Dialect.cpp), so that no caller tells engines apart by name.

#include <soci/soci.h>
#include <string_view>

#include "db/Database.h"

namespace db {

struct Dialect {
    Kind kind;
    // The engine's name for messages: "SQLite", "PostgreSQL" ...
    std::string_view name;
    // Whether queries may be read straight through the engine's own C interface (SQLite's) instead
    // of through SOCI.
    bool readsNatively = false;
    // Whether a transaction locks the rows it reads for a change one by one (SELECT ... FOR UPDATE)
    // and may pass over rows another holds (SKIP LOCKED). Where it does not, a write transaction
    // holds the whole database (SQLite).
    bool locksRows = false;
    // What follows a column's name to make it an integer primary key the database numbers itself.
    std::string_view numberedKey = {};
    // A query that takes a lock named by its one parameter `:key` until the transaction ends and
    // answers 1 when it got it, 0 when another holds it; empty where the write transaction holds
    // the whole database already.
    std::string_view tryTransactionLock = {};
};

const Dialect& dialect(Kind kind);
// The dialect of the database the session reaches.
const Dialect& dialectOf(soci::session& session);

}  // namespace db
