#include "db/Database.h"

#include "db/Dialect.h"

#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

namespace db {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// SOCI's PostgreSQL backend rewrites its connection text as blank-separated key=value pairs, which
// turns a URI without any "=" into a bad database name; a URI with a query part passes through.
std::string postgresqlConnect(std::string_view uri) {
    std::string connect(uri);
    if (connect.find('=') == std::string::npos)
        connect += connect.find('?') == std::string::npos ? "?application_name=zta" : "&application_name=zta";
    return connect;
}

// SOCI's SQLite backend splits its connection text at blanks and takes a double-quoted value
// whole: the file name is quoted, so that a folder with a blank in its name is not cut short.
std::string sqliteConnect(std::string_view file) {
    if (file.empty()) throw DatabaseError("sqlite: needs the name of the database file");
    if (file.find('"') != std::string_view::npos)
        throw DatabaseError("the SQLite file name " + std::string(file) + " holds a double quote");
    return "timeout=5 db=\"" + std::string(file) + "\"";
}

void nvl(sqlite_api::sqlite3_context* context, int, sqlite_api::sqlite3_value** args) {
    sqlite_api::sqlite3_result_value(context,
                                     sqlite_api::sqlite3_value_type(args[0]) == SQLITE_NULL ? args[1] : args[0]);
}

void receiveNotice(void* sink, const PGresult* notice) {
    const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY);
    const char* message = PQresultErrorField(notice, PG_DIAG_MESSAGE_PRIMARY);
    std::string text = std::string(severity ? severity : "NOTICE") + ": " + (message ? message : "");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    (*static_cast<const NoticeSink*>(sink))(text);
}

}  // namespace

Target parseTarget(std::string_view c) {
    if (startsWith(c, "sqlite:")) return {Kind::SQLite, "sqlite3", sqliteConnect(c.substr(7))};
    if (startsWith(c, "postgresql://") || startsWith(c, "postgres://"))
        return {Kind::PostgreSQL, "postgresql", postgresqlConnect(c)};
    if (startsWith(c, "firebird:")) return {Kind::Firebird, "firebird", std::string(c.substr(9))};
    if (startsWith(c, "oracle-odbc:")) return {Kind::Oracle, "odbc", std::string(c.substr(12))};
    if (startsWith(c, "mssql-odbc:")) return {Kind::MSSQL, "odbc", std::string(c.substr(11))};
    throw DatabaseError(
        "unknown kind of database connection (expected sqlite:, postgresql://, firebird:, oracle-odbc: or "
        "mssql-odbc:)");
}

std::unique_ptr<soci::session> open(const Target& target) {
    try {
        auto session = std::make_unique<soci::session>(target.backend, target.connect);
        if (target.kind == Kind::SQLite) registerSqliteFunctions(*session);
        return session;
    } catch (const soci::soci_error& e) {
        throw DatabaseError("cannot open the database " + describe(target) + ": " + e.what());
    }
}

void routeNotices(soci::session& session, const NoticeSink& sink) {
    if (dialectOf(session).kind != Kind::PostgreSQL) return;
    auto* backend = static_cast<soci::postgresql_session_backend*>(session.get_backend());
    PQsetNoticeReceiver(backend->conn_, receiveNotice, const_cast<NoticeSink*>(&sink));
}

void registerSqliteFunctions(soci::session& session) {
    auto* backend = static_cast<soci::sqlite3_session_backend*>(session.get_backend());
    const int rc = sqlite_api::sqlite3_create_function(backend->conn_, "NVL", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                       nullptr, nvl, nullptr, nullptr);
    if (rc != SQLITE_OK) throw DatabaseError("cannot register NVL on the SQLite connection");
}

}  // namespace db
