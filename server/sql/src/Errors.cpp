/*
 * Maps SQLite and PostgreSQL errors to one set of failure kinds, picking the mapping by the
 * exception's dynamic type.
 */
#include "sql/Errors.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <string>

namespace server::sql {

namespace {

Failure fromSqlite(const soci::sqlite3_soci_error& e) {
    const std::string message = e.get_error_message();
    // The low byte is the primary code: the extended code 2067 (unique constraint) gives 19,
    // SQLITE_CONSTRAINT. The message then tells which constraint failed.
    switch (e.result() & 0xff) {
        case SQLITE_CONSTRAINT:
            if (message.find("UNIQUE") != std::string::npos || message.find("PRIMARY KEY") != std::string::npos)
                return Failure::Duplicate;
            if (message.find("FOREIGN KEY") != std::string::npos) return Failure::MissingReference;
            return Failure::InvalidValue;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Busy;
        default: return Failure::Other;
    }
}

Failure fromPostgresql(const soci::postgresql_soci_error& e) {
    const std::string state = e.sqlstate();
    if (state == "23505") return Failure::Duplicate;
    if (state == "23503") return Failure::MissingReference;
    // Comes after the exact codes, because 23505 and 23503 also begin with 23.
    if (state.rfind("23", 0) == 0 || state.rfind("22", 0) == 0) return Failure::InvalidValue;
    if (state == "40001" || state == "40P01" || state == "55P03") return Failure::Busy;
    return Failure::Other;
}

}  // namespace

Failure classify(const soci::soci_error& error) {
    // A pointer cast gives null on a mismatch, so errors of other backends end as Other.
    if (auto e = dynamic_cast<const soci::sqlite3_soci_error*>(&error)) return fromSqlite(*e);
    if (auto e = dynamic_cast<const soci::postgresql_soci_error*>(&error)) return fromPostgresql(*e);
    return Failure::Other;
}

}  // namespace server::sql
