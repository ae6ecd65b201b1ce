#include "SqliteQuery.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include "RowReading.h"

namespace server::sql {

namespace {

using namespace sqlite_api;

// The cell of column i of the statement's current row, by how SQLite stores the value.
Cell& cellOf(sqlite3_stmt* statement, int i, Cell& cell) {
    switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL: cell.kind = Cell::Kind::Null; break;
        case SQLITE_INTEGER:
            cell.kind = Cell::Kind::Integer;
            cell.integer = sqlite3_column_int64(statement, i);
            break;
        case SQLITE_FLOAT:
            cell.kind = Cell::Kind::Real;
            cell.real = sqlite3_column_double(statement, i);
            break;
        case SQLITE_TEXT: {
            cell.kind = Cell::Kind::Text;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            cell.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
            break;
        }
        default: cell.kind = Cell::Kind::Other;
    }
    return cell;
}

// Leaves the statement ready for its next run, whatever happened in this one.
struct ResetAfterRun {
    sqlite3_stmt* statement;
    ~ResetAfterRun() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SqliteQuery::SqliteQuery(soci::session& session, const std::string& text)
    : connection_(static_cast<soci::sqlite3_session_backend*>(session.get_backend())->conn_), text_(text) {
    const int code = sqlite3_prepare_v3(connection_, text.c_str(), static_cast<int>(text.size()) + 1,
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
    if (code != SQLITE_OK) fail(code, "preparing");
}

SqliteQuery::~SqliteQuery() { sqlite3_finalize(statement_); }

void SqliteQuery::fail(int code, const char* doing) const {
    throw soci::sqlite3_soci_error(std::string(sqlite3_errmsg(connection_)) + " while " + doing + " \"" + text_ + "\"",
                                   code);
}

std::vector<wire::Row> SqliteQuery::run(Params& params, const std::vector<wire::FieldDef>& fields) {
    const ResetAfterRun reset{statement_};
    if (const int code = params.bindTo(statement_); code != SQLITE_OK) fail(code, "binding the values of");
    const int columns = sqlite3_column_count(statement_);
    std::vector<wire::Row> rows;
    Cell cell;
    for (;;) {
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_DONE) return rows;
        if (code != SQLITE_ROW) fail(code, "executing");
        expectColumns(static_cast<std::size_t>(columns), fields);
        wire::Row& row = rows.emplace_back();
        row.reserve(fields.size());
        for (int i = 0; i < columns; ++i)
            row.push_back(valueOf(cellOf(statement_, i, cell), static_cast<std::size_t>(i), fields[i]));
    }
}

std::unique_ptr<PreparedQuery> prepareOnSqlite(soci::session& session, const std::string& query) {
    return std::make_unique<SqliteQuery>(session, query);
}

}  // namespace server::sql
