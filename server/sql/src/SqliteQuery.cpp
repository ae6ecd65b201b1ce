#include "SqliteQuery.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include <cctype>
#include <string>

#include "RowReading.h"

namespace soci::details {
// SOCI's reading of a date-time's text ("YYYY-MM-DD[ hh:mm:ss]"), which its SQLite backend gives a
// DATE column's value to; exported by the core library, not declared by its installed headers.
void parse_std_tm(char const* text, std::tm& value);
}  // namespace soci::details

namespace server::sql {

namespace {

using namespace sqlite_api;

// How SOCI's SQLite backend takes a column where its declared type decides rather than what SQLite
// stores: a DATE's value as a date-time's text, a BLOB as no value it reads.
SqliteQuery::Declared declaredOf(const char* type) {
    std::string name;
    for (const char* c = type ? type : ""; *c && *c != '('; ++c)
        if (*c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (name == "date" || name == "time" || name == "datetime") return SqliteQuery::Declared::Date;
    if (name == "blob") return SqliteQuery::Declared::Blob;
    return SqliteQuery::Declared::AsStored;
}

const char* textOf(sqlite3_stmt* statement, int i) {
    return reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
}

// SOCI's parser steps one character past each number it read, so a text of fewer than three
// numbers ("5", "2026") leads it past the text's end: it is given the text with a second NUL after
// it, where it stops and refuses the text as SOCI's own rows would refuse it.
void parseDate(const char* text, std::tm& date) {
    std::string padded(text);
    padded.push_back('\0');
    soci::details::parse_std_tm(padded.c_str(), date);
}

// The cell of column i of the statement's current row, by how SQLite stores the value unless the
// column's declared type decides.
Cell& cellOf(sqlite3_stmt* statement, int i, SqliteQuery::Declared declared, Cell& cell) {
    const int stored = sqlite3_column_type(statement, i);
    if (stored == SQLITE_NULL) {
        cell.kind = Cell::Kind::Null;
        return cell;
    }
    switch (declared) {
        case SqliteQuery::Declared::Date:
            cell.kind = Cell::Kind::Date;
            parseDate(textOf(statement, i), cell.date);
            return cell;
        case SqliteQuery::Declared::Blob: cell.kind = Cell::Kind::Other; return cell;
        case SqliteQuery::Declared::AsStored: break;
    }
    switch (stored) {
        case SQLITE_INTEGER:
            cell.kind = Cell::Kind::Integer;
            cell.integer = sqlite3_column_int64(statement, i);
            break;
        case SQLITE_FLOAT:
            cell.kind = Cell::Kind::Real;
            cell.real = sqlite3_column_double(statement, i);
            break;
        case SQLITE_TEXT:
            cell.kind = Cell::Kind::Text;
            cell.text.assign(textOf(statement, i), static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
            break;
        default: cell.kind = Cell::Kind::Other;
    }
    return cell;
}

// Leaves the statement ready for its next run, whatever happened in this one.
struct ResetAfterRun {
    sqlite3_stmt* statement;
    ~ResetAfterRun() {
        // SQLite refuses to bind to a statement that was stepped and not reset, so without this
        // the next run could fail.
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
    describeColumns();
}

void SqliteQuery::describeColumns() {
    declared_.clear();
    for (int i = 0; i < sqlite3_column_count(statement_); ++i)
        declared_.push_back(declaredOf(sqlite3_column_decltype(statement_, i)));
}

SqliteQuery::~SqliteQuery() { sqlite3_finalize(statement_); }

void SqliteQuery::fail(int code, const char* doing) const {
    throw soci::sqlite3_soci_error(std::string(sqlite3_errmsg(connection_)) + " while " + doing + " \"" + text_ + "\"",
                                   code);
}

std::vector<wire::Row> SqliteQuery::run(Params& params, const std::vector<wire::FieldDef>& fields) {
    const ResetAfterRun reset{statement_};
    if (const int code = params.bindTo(statement_); code != SQLITE_OK) fail(code, "binding the values of");
    std::vector<wire::Row> rows;
    Cell cell;
    for (;;) {
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_DONE) return rows;
        if (code != SQLITE_ROW) fail(code, "executing");
        // A step after the schema changed prepares the statement again, maybe with other columns.
        if (rows.empty() && static_cast<std::size_t>(sqlite3_column_count(statement_)) != declared_.size())
            describeColumns();
        expectColumns(declared_.size(), fields);
        wire::Row& row = rows.emplace_back();
        row.reserve(fields.size());
        for (std::size_t i = 0; i < declared_.size(); ++i) {
            const int column = static_cast<int>(i);
            row.push_back(valueOf(cellOf(statement_, column, declared_[i], cell), i, fields[i]));
        }
    }
}

std::unique_ptr<PreparedQuery> prepareOnSqlite(soci::session& session, const std::string& query) {
    return std::make_unique<SqliteQuery>(session, query);
}

}  // namespace server::sql
