#include <gtest/gtest.h>

#include "sql/PreparedQuery.h"
#include "sql/Query.h"
#include "sql/StatementCache.h"
#include "support/TestDatabase.h"

namespace server {
namespace {

using testing::DatabaseTest;
using wire::FieldType;
using wire::Null;

// A one-off query and a prepared one of the statement cache read rows by different paths on some
// databases; both must give the same values and refuse the same values with the same message.
class RowReading : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        session = database().open();
        *session << "CREATE TABLE CELLS (ID INTEGER NOT NULL, NAME VARCHAR(20), AMOUNT NUMERIC(15,4),"
                    " SEEN TIMESTAMP, CODE VARCHAR(10))";
        *session << "INSERT INTO CELLS VALUES (1, 'Ação longa', 2.5, '2026-12-19 06:30:15', '42')";
        *session << "INSERT INTO CELLS VALUES (2, NULL, NULL, NULL, NULL)";
        *session << "INSERT INTO CELLS VALUES (3, 'xyz', 7, '2027-01-02 00:00:00', 'abc')";
    }

    // The rows of the query for each id, read once through a one-off query and twice through the
    // cache (the second time on the statement prepared the first time); all three must agree.
    std::vector<wire::Row> read(const std::string& query, const std::vector<wire::FieldDef>& fields, long long id) {
        sql::Params once;
        once.integer(id);
        const auto oneOff = sql::queryPacket(*session, query, once, fields).rows;
        for (int run = 0; run < 2; ++run) {
            sql::Params again;
            again.integer(id);
            EXPECT_EQ(cache->query(query, again, fields).rows, oneOff) << "run " << run << " of id " << id;
        }
        return oneOff;
    }

    std::string refusal(const std::string& query, const std::vector<wire::FieldDef>& fields, bool cached) {
        sql::Params params;
        params.integer(3);
        try {
            if (cached)
                cache->query(query, params, fields);
            else
                sql::queryPacket(*session, query, params, fields);
        } catch (const soci::soci_error& e) {
            return e.get_error_message();
        }
        return "no error";
    }

    std::unique_ptr<soci::session> session;
    std::unique_ptr<sql::StatementCache> cache;
};

TEST_P(RowReading, OneOffAndPreparedQueriesReadAlike) {
    cache = std::make_unique<sql::StatementCache>(*session);
    const std::string query = "SELECT ID, NAME, AMOUNT, AMOUNT, SEEN, CODE, CODE FROM CELLS WHERE ID = :ID";
    const std::vector<wire::FieldDef> fields = {
        {"ID", FieldType::String, 3},          {"NAME", FieldType::String, 3},   {"AMOUNT", FieldType::Float, 0},
        {"AMOUNT_TEXT", FieldType::String, 8}, {"SEEN", FieldType::DateTime, 0}, {"CODE", FieldType::String, 10},
        {"CODE_NUMBER", FieldType::Float, 0}};

    // A text longer than its field is cut to its size in characters, numbers become texts where
    // the field is a text and texts numbers where it is a number.
    EXPECT_EQ(read(query, fields, 1),
              (std::vector<wire::Row>{
                  {"1", "Açã", 2.5, "2.5", wire::DateTime::fromParts(2026, 12, 19, 6, 30, 15), "42", 42.0}}));
    EXPECT_EQ(read(query, fields, 2), (std::vector<wire::Row>{{"2", Null{}, Null{}, Null{}, Null{}, Null{}, Null{}}}));
    EXPECT_TRUE(read(query, fields, 4).empty());

    const std::string expected = "column 7 holds \"abc\", not a number";
    EXPECT_EQ(refusal(query, fields, false), expected);
    EXPECT_EQ(refusal(query, fields, true), expected);
    EXPECT_EQ(read("SELECT ID, NAME FROM CELLS WHERE ID = :ID", {fields[0], fields[1]}, 3),
              (std::vector<wire::Row>{{"3", "xyz"}}))
        << "the cache goes on after a refused row";

    const std::vector<wire::FieldDef> tooFew(fields.begin(), fields.begin() + 2);
    EXPECT_EQ(refusal(query, tooFew, false), "the query returns 7 columns, expected 2");
    EXPECT_EQ(refusal(query, tooFew, true), "the query returns 7 columns, expected 2");
}

ZTA_ON_EACH_DATABASE(RowReading);

// What a prepared query reads from one column into one field, run twice (the second time with the
// statement of the first), as text: the values, or the refusal.
std::string readings(sql::PreparedQuery& query, const wire::FieldDef& field) {
    std::string out;
    for (int run = 0; run < 2; ++run) {
        sql::Params none;
        try {
            for (const wire::Row& row : query.run(none, {field})) {
                const wire::Value& v = row.at(0);
                out += wire::isNull(v) ? "null" : (v.index() == 1 ? "text " : "value ") + wire::displayText(v);
                out += ";";
            }
        } catch (const soci::soci_error& e) {
            out += std::string("refused: ") + e.get_error_message() + ";";
        }
        out += "\n";
    }
    return out;
}

// On SQLite a prepared query reads its rows straight from SQLite: it must read every kind of
// column the server's tables have, and the other kinds of numbers and texts, into every type of
// field as SOCI's rows do, and refuse what they refuse. Where SOCI goes by a column's declared type
// the reader must too: the value of a DATE, DATETIME or TIME (in any case) is read as a date-time's
// text; a BLOB's is refused even when SQLite holds a text there. (A date-time's text of fewer than
// three numbers takes SOCI's own rows past the text's end: the next test has those.) Each row is read on
// its own, as a refused row hides the others, and all rows together.
TEST(PreparedQueries, SqliteAndSociReadEveryColumnTypeAlike) {
    testing::TestDatabase database(db::Kind::SQLite);
    const auto session = database.open();
    const std::vector<std::string> columns = {"I INTEGER",       "B BIGINT",      "R REAL", "F DOUBLE PRECISION",
                                              "N NUMERIC(15,4)", "V VARCHAR(20)", "T TEXT", "S TIMESTAMP",
                                              "D DATE",          "E DATETIME",    "L BLOB", "M time"};
    std::string create = "CREATE TABLE KINDS (ID INTEGER NOT NULL";
    for (const auto& c : columns) create += ", " + c;
    *session << create + ")";
    *session << "INSERT INTO KINDS VALUES (1, 42, 9223372036854775807, 0.1, 1e300, 2.5, 'Ação longa', '7',"
                " '2026-12-19 06:30:15', '2026-12-19', '2026-12-19 06:30:15', X'41C3A7', '2026-12-19')";
    *session << "INSERT INTO KINDS VALUES (2, -1, -9223372036854775808, -0.0, 5e-324, 7, '', '1e3', '2026-12-19 6:30',"
                " '2026-12-19 6:30', 'soon', 'text', '6:30:15')";
    *session << "INSERT INTO KINDS VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)";
    *session << "INSERT INTO KINDS (ID, D, E) VALUES (4, 'x2026', '12:00:00')";
    const std::vector<wire::FieldDef> fields = {{"ANY_TEXT", FieldType::String, 0},
                                                {"SHORT_TEXT", FieldType::String, 3},
                                                {"NUMBER", FieldType::Float, 0},
                                                {"MOMENT", FieldType::DateTime, 0}};
    for (const auto& column : columns) {
        const std::string name = column.substr(0, column.find(' '));
        for (const std::string rows : {"ID > 0", "ID = 1", "ID = 2", "ID = 3", "ID = 4"}) {
            const std::string query = "SELECT " + name + " FROM KINDS WHERE " + rows + " ORDER BY ID";
            for (const auto& field : fields) {
                const auto native = sql::prepareOnSqlite(*session, query);
                const auto soci = sql::prepareWithSoci(*session, query, sql::Params{});
                EXPECT_EQ(readings(*native, field), readings(*soci, field))
                    << column << " as " << field.name << " where " << rows;
            }
        }
    }
}

// A date-time's text of fewer than three numbers, or a number, in a DATE column is refused, and
// nothing past the value's text is read for it.
TEST(PreparedQueries, ADateColumnsValueOfFewerThanThreeNumbersIsRefused) {
    testing::TestDatabase database(db::Kind::SQLite);
    const auto session = database.open();
    *session << "CREATE TABLE DAYS (ID INTEGER NOT NULL, D DATE)";
    *session << "INSERT INTO DAYS VALUES (1, 5), (2, 2026), (3, 2.5), (4, '2026-12')";
    const std::string refused = "refused: Cannot parse date/time field component.;\n";
    for (int id = 1; id <= 4; ++id) {
        const auto native = sql::prepareOnSqlite(*session, "SELECT D FROM DAYS WHERE ID = " + std::to_string(id));
        EXPECT_EQ(readings(*native, {"MOMENT", FieldType::DateTime, 0}), refused + refused)
            << "row " << id;  // read twice
    }
}

}  // namespace
}  // namespace server
