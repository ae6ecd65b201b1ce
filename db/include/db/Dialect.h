#pragma once
// What differs between the database engines, answered by one object per kind of database
// (db/src/dialects/, one file per engine), so that no caller tells engines apart by name.

#include <soci/soci.h>
#include <string>
#include <string_view>

#include "db/Database.h"

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Kind kind() const = 0;
    // The engine's name for messages: "SQLite", "PostgreSQL" ...
    virtual std::string_view name() const = 0;
    // Whether queries may be read straight through the engine's own C interface (SQLite's) instead
    // of through SOCI.
    virtual bool readsNatively() const { return false; }
    // Whether a transaction locks the rows it reads for a change one by one (SELECT ... FOR UPDATE)
    // and may pass over rows another holds (SKIP LOCKED). Where it does not, a write transaction
    // holds the whole database (SQLite).
    virtual bool locksRows() const { return false; }
    // The column definition of an integer primary key that the database numbers itself.
    virtual std::string numberedKeyColumn(std::string_view name) const = 0;
    // A query that takes a lock named by its one parameter `:key` until the transaction ends and
    // answers 1 when it got it, 0 when another holds it; empty where the write transaction holds
    // the whole database already.
    virtual std::string_view tryTransactionLock() const { return {}; }
};

const Dialect& dialect(Kind kind);
// The dialect of the database the session reaches.
const Dialect& dialectOf(soci::session& session);

}  // namespace db
