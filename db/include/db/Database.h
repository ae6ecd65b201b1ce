#pragma once
// Opening a SOCI session from one connection text, and telling which kind of database it reaches.
//
//   sqlite:<file>                 embedded SQLite (NVL registered on the connection)
//   postgresql://user@host:port/db  PostgreSQL (any libpq URI)
//   firebird:<SOCI firebird text>   Firebird, e.g. firebird:service=127.0.0.1/3050:/data/zta.fdb user=SYSDBA password=...
//   oracle-odbc:<ODBC text>         Oracle through ODBC
//   mssql-odbc:<ODBC text>          Microsoft SQL Server through ODBC

#include <functional>
#include <memory>
#include <soci/soci.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace db {

enum class Kind { SQLite, PostgreSQL, Firebird, Oracle, MSSQL };

struct Target {
    Kind kind = Kind::SQLite;
    std::string backend;  // SOCI backend name
    std::string connect;  // the backend's own connection text
};

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Target parseTarget(std::string_view connection);
// The connection text without any password, for logs, messages and the report designer. A
// PostgreSQL text is read by libpq and rebuilt as a URI; an unreadable one shows no part of itself.
std::string describe(std::string_view connection);
std::string describe(const Target& target);
std::unique_ptr<soci::session> open(const Target& target);
inline std::unique_ptr<soci::session> open(std::string_view connection) { return open(parseTarget(connection)); }

// Receives a database's notices, e.g. "NOTICE: relation \"analise\" already exists, skipping", one
// call per notice, its severity first and no line end.
using NoticeSink = std::function<void(const std::string& notice)>;
// Hands the session's notices to `sink`, which must outlive the session, instead of libpq's default
// of writing them to standard error. Only PostgreSQL sends notices; other sessions are left as they are.
void routeNotices(soci::session& session, const NoticeSink& sink);

// NVL(a, b): a unless it is null, else b — the function the default lookup statements use.
void registerSqliteFunctions(soci::session& session);

}  // namespace db
