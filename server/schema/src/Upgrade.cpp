/*
 * Brings a database up to the catalog's schema by comparing each table with the columns really
 * present, creating missing tables and adding missing columns; nothing is dropped or retyped. The
 * recorded version does not choose the steps: it only stops an older server from touching a newer
 * schema. upgrade() does this in one transaction but takes no advisory lock itself, which is what
 * whileSchemaLocked() is for. configureSession() belongs before any transaction, since SQLite does
 * not switch foreign_keys or WAL inside one.
 */
#include <set>

#include "schema/Catalog.h"
#include "schema/Schema.h"
#include "sql/Query.h"
#include "sql/Transaction.h"
#include "strings/Names.h"

namespace server::schema {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// For a table T with a required column A, an optional B and the key A, the list reads A type NOT
// NULL, B type, CONSTRAINT PK_T PRIMARY KEY (A).
std::string createTable(const Table& t, db::Kind kind) {
    std::vector<std::string> parts;
    for (const auto& c : t.columns)
        parts.push_back(c.name + " " + sql::declaration(c.type, c.size, kind) +
                        (c.notNull && c.type != ColumnType::Identity ? " NOT NULL" : ""));
    if (!t.primaryKey.empty())
        parts.push_back("CONSTRAINT PK_" + t.name + " PRIMARY KEY (" + joined(t.primaryKey) + ")");
    // Constraints are written only when the table is created: one added to the catalog later does
    // not reach a table that already exists.
    for (const auto& c : t.constraints) parts.push_back(c);
    return "CREATE TABLE " + t.name + " (" + joined(parts) + ")";
}

// Upper-cased names of the columns the database has for a table; empty when the table is missing.
// PostgreSQL keeps unquoted names in lower case.
std::set<std::string> existingColumns(soci::session& session, db::Kind kind, const Table& t) {
    // Both queries give no rows, not an error, for an unknown table. On PostgreSQL only the
    // current schema counts, so a table of the same name elsewhere does not hide a missing one.
    const std::string query = kind == db::Kind::SQLite
                                  ? "SELECT name FROM pragma_table_info(:p1)"
                                  : "SELECT column_name FROM information_schema.columns "
                                    "WHERE table_schema = current_schema() AND table_name = lower(:p1)";
    sql::Params p;
    p.text(t.name);
    std::set<std::string> names;
    for (const auto& row : sql::queryPacket(session, query, p, {{"NAME", wire::FieldType::String, 0}}).rows)
        names.insert(strings::upper(std::get<std::string>(row[0])));
    return names;
}

void addMissing(soci::session& session, db::Kind kind, const Table& t) {
    const std::set<std::string> existing = existingColumns(session, kind, t);
    if (existing.empty()) {
        sql::execute(session, createTable(t, kind));
        return;
    }
    // A column added to a filled table starts null in every row, so it is added without NOT NULL.
    for (const auto& c : t.columns)
        if (!existing.contains(strings::upper(c.name)))
            sql::execute(session, "ALTER TABLE " + t.name + " ADD COLUMN " + c.name + " " +
                                      sql::declaration(c.type, c.size, kind));
}

// The version VERSAOESQUEMA records, 0 for a database made before it was recorded.
int storedVersion(soci::session& session) {
    session << "CREATE TABLE IF NOT EXISTS VERSAOESQUEMA (NRVERSAO INTEGER NOT NULL)";
    int version = 0;
    // MAX over an empty table still gives one row, holding null; without the indicator SOCI would
    // throw on it.
    soci::indicator ind = soci::i_null;
    session << "SELECT MAX(NRVERSAO) FROM VERSAOESQUEMA", soci::into(version, ind);
    return ind == soci::i_null ? 0 : version;
}

// Delete and insert keep the table at one row; an unchanged version writes nothing.
void recordVersion(soci::session& session, int stored) {
    if (stored == schemaVersion) return;
    session << "DELETE FROM VERSAOESQUEMA";
    session << "INSERT INTO VERSAOESQUEMA (NRVERSAO) VALUES (" + std::to_string(schemaVersion) + ")";
}

// Servers exclude each other only while they all use the same number.
constexpr long long schemaLockKey = 7'300'001;  // the advisory lock of the schema on PostgreSQL

}  // namespace

// The lock belongs to the session, not to a transaction, so it outlasts the commits made in work
// and has to be released on both ways out.
void whileSchemaLocked(soci::session& session, db::Kind kind, const std::function<void()>& work) {
    if (kind != db::Kind::PostgreSQL) return work();
    session << "SELECT pg_advisory_lock(" + std::to_string(schemaLockKey) + ")";
    try {
        work();
    } catch (...) {
        // By now unwinding has rolled back a Transaction opened inside work; PostgreSQL would
        // refuse this statement in a failed transaction.
        session << "SELECT pg_advisory_unlock(" + std::to_string(schemaLockKey) + ")";
        throw;
    }
    session << "SELECT pg_advisory_unlock(" + std::to_string(schemaLockKey) + ")";
}

void configureSession(soci::session& session, db::Kind kind, std::chrono::milliseconds busyTimeout) {
    const std::string milliseconds = std::to_string(busyTimeout.count());
    if (kind == db::Kind::PostgreSQL) session << "SET lock_timeout = " + milliseconds;
    if (kind != db::Kind::SQLite) return;
    // Set first, so that the switch to WAL below already waits for a busy database.
    session << "PRAGMA busy_timeout = " + milliseconds;
    // SQLite keeps this setting per connection, so every session needs it.
    session << "PRAGMA foreign_keys = ON";
    session << "PRAGMA journal_mode = WAL";
    // Every commit reaches the disk before the save is answered: NORMAL could lose the last answered
    // saves on a power cut.
    session << "PRAGMA synchronous = FULL";
}

void upgrade(soci::session& session, db::Kind kind) {
    if (kind != db::Kind::SQLite && kind != db::Kind::PostgreSQL)
        throw db::DatabaseError("the server keeps its data on SQLite or PostgreSQL only");
    sql::Transaction transaction(session, kind);
    const int stored = storedVersion(session);
    // Throwing here also rolls back the version table if storedVersion() has just created it.
    if (stored > schemaVersion)
        throw NewerSchema("the database's schema is of version " + std::to_string(stored) +
                          ", newer than this zta-server knows (version " + std::to_string(schemaVersion) +
                          "): it was upgraded by a later zta-server, which is the one to run");
    for (const auto& t : tables()) addMissing(session, kind, t);
    // Lets queries written with NVL run on PostgreSQL: NVL(NULL, 5) gives 5. Both arguments must
    // be of one type.
    if (kind == db::Kind::PostgreSQL)
        sql::execute(session,
                     "CREATE OR REPLACE FUNCTION NVL(anyelement, anyelement) RETURNS anyelement "
                     "AS 'SELECT COALESCE($1, $2)' LANGUAGE sql IMMUTABLE");
    recordVersion(session, stored);
    transaction.commit();
}

}  // namespace server::schema
