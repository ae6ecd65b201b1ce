#pragma once
// The prepared query that reads its rows straight from SQLite rather than through SOCI's rows.

#include <soci/soci.h>
#include <string>
#include <vector>

#include "sql/PreparedQuery.h"

namespace sqlite_api {
struct sqlite3;
struct sqlite3_stmt;
}  // namespace sqlite_api

namespace server::sql {

class SqliteQuery : public PreparedQuery {
public:
    // The session must be an SQLite one.
    SqliteQuery(soci::session& session, const std::string& text);
    ~SqliteQuery() override;
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    std::vector<wire::Row> run(Params& params, const std::vector<wire::FieldDef>& fields) override;

    // How a column is read where SOCI goes by its declared type instead of what SQLite stores.
    enum class Declared : unsigned char { AsStored, Date, Blob };

private:
    [[noreturn]] void fail(int code, const char* doing) const;
    void describeColumns();

    sqlite_api::sqlite3* connection_;
    sqlite_api::sqlite3_stmt* statement_ = nullptr;
    std::string text_;
    std::vector<Declared> declared_;  // of each result column
};

}  // namespace server::sql
