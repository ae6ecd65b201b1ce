#pragma once
// Creating and upgrading the server's schema, and the demo data set.

#include <chrono>
#include <functional>
#include <soci/soci.h>
#include <string_view>
#include <vector>

#include "db/Database.h"
#include "wire/Value.h"

namespace server::schema {

// How long a statement waits for a lock another session holds (SQLite's write lock, a PostgreSQL
// row or table lock) before it fails as busy.
inline constexpr std::chrono::milliseconds defaultBusyTimeout{5000};

// What every new connection needs before use: on SQLite foreign keys on, WAL journal, each commit
// synchronised to the disk; on both the busy timeout.
void configureSession(soci::session& session, db::Kind kind,
                      std::chrono::milliseconds busyTimeout = defaultBusyTimeout);

// The version of the schema this server makes (VERSAOESQUEMA); raised with every change of it.
inline constexpr int schemaVersion = 1;

// The database's schema is of a later version than this server knows.
struct NewerSchema : db::DatabaseError {
    using db::DatabaseError::DatabaseError;
};

// Runs `work` holding the database's schema lock (on PostgreSQL a session advisory lock; a SQLite
// file has one server), so that servers starting together create, upgrade and fill the schema one
// after the other.
void whileSchemaLocked(soci::session& session, db::Kind kind, const std::function<void()>& work);

// Creates the missing tables and adds the missing columns of the existing ones, in one
// transaction; on PostgreSQL also (re)creates the NVL function of the lookups' default dialect.
// Records the schema's version; throws NewerSchema, changing nothing, when the database holds a
// later one. Safe to run at every start. SQLite and PostgreSQL only.
void upgrade(soci::session& session, db::Kind kind);

// Inserts one row into a table of the catalog, with one value per column in column order.
void insert(soci::session& session, std::string_view table, const std::vector<wire::Value>& values);

// Loads the demo data set (branches, operation types, groups, sectors, warehouses and locations,
// chemists, control records, schedules, report models), dated relative to `today`. Does nothing
// and answers false when the database already holds branches.
bool seedDemo(soci::session& session, db::Kind kind, wire::DateTime today);

}  // namespace server::schema
