#include "db/Dialect.h"

#include "dialects/Dialects.h"

namespace db {

const Dialect& dialect(Kind kind) {
    switch (kind) {
        case Kind::SQLite: return dialects::sqlite();
        case Kind::PostgreSQL: return dialects::postgresql();
        case Kind::Firebird: return dialects::firebird();
        case Kind::Oracle: return dialects::oracle();
        case Kind::MSSQL: return dialects::mssql();
    }
    throw DatabaseError("unknown kind of database");
}

// SOCI names the backend. Behind ODBC the connection texts reach Oracle or SQL Server, and SOCI's
// ODBC backend, which asks the driver, gives Oracle's DUAL as its table of one row.
const Dialect& dialectOf(soci::session& session) {
    const std::string backend = session.get_backend_name();
    if (backend == "sqlite3") return dialects::sqlite();
    if (backend == "postgresql") return dialects::postgresql();
    if (backend == "firebird") return dialects::firebird();
    if (backend == "odbc") return session.get_dummy_from_table() == "dual" ? dialects::oracle() : dialects::mssql();
    throw DatabaseError("no dialect for the database behind the " + backend + " backend");
}

}  // namespace db
