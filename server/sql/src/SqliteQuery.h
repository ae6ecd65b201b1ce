#pragma once
// A query prepared once on an SQLite connection and run again and again, its rows read straight
// from SQLite rather than through SOCI's rows: a call that reads one row then costs little more
// than SQLite's own work. Values are converted by the same rules as every database's rows.

#include <soci/soci.h>
#include <string>
#include <vector>

#include "sql/Params.h"
#include "wire/DataPacket.h"

namespace sqlite_api {
struct sqlite3;
struct sqlite3_stmt;
}  // namespace sqlite_api

namespace server::sql {

class SqliteQuery {
public:
    // The session must be an SQLite one.
    SqliteQuery(soci::session& session, const std::string& text);
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    // Every row of the query with these values, read into packet values of the fields.
    std::vector<wire::Row> run(const Params& params, const std::vector<wire::FieldDef>& fields);

private:
    [[noreturn]] void fail(int code, const char* doing) const;

    sqlite_api::sqlite3* connection_;
    sqlite_api::sqlite3_stmt* statement_ = nullptr;
    std::string text_;
};

}  // namespace server::sql
