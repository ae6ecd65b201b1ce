/*
 * Opens host::TADOIBQuery lookups on an in-memory SQLite database and checks their rows,
 * parameters, fields and errors. The fixture creates and fills the CODES table for each test, and
 * lookup() builds a query that the test then configures, opens and reads. New parameter values and
 * new SQL go in while the lookup is closed, since an open one keeps the rows it already has. Where
 * a test must know what the database itself holds, it asks the session instead of a lookup.
 */
#include <gtest/gtest.h>

#include "host/data/ADOIBQuery.h"
#include "host/data/DataModule.h"

namespace {

class LookupQuery : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = database.session();
        s << "CREATE TABLE CODES (CODE VARCHAR(4), NAME VARCHAR(40), N INTEGER)";
        // '0001' is complete, '0002' has no number and '0003' has no name; the tests on NULL
        // values rely on these gaps.
        s << "INSERT INTO CODES VALUES ('0001', 'Matriz', 5), ('0002', 'Filial Sul', NULL), ('0003', NULL, 7)";
    }

    // A lookup over CODES owned by the test's component.
    host::TADOIBQuery& lookup(std::vector<std::string> sql) {
        auto* q = new host::TADOIBQuery(&owner, database);
        q->setName("qryCodes");
        q->SQL = std::move(sql);
        return *q;
    }

    // Counts on the session itself, so the answer is what the table holds and not what a lookup
    // has fetched.
    int rowsInCodes() {
        int n = 0;
        database.session() << "SELECT COUNT(*) FROM CODES", soci::into(n);
        return n;
    }

    // Declared before owner and so destroyed after it: the lookups that owner holds go while their
    // database still exists.
    host::TdtmDBGeral database{"sqlite::memory:"};
    vcl::Component owner;
};

TEST_F(LookupQuery, RunsWithTextParametersWhereUnsetOrClearedIsNull) {
    // P_NAME starts unset and so NULL: the second condition then compares the name with itself,
    // with '-' in place of a missing name so that '0003' passes too.
    auto& q = lookup({"SELECT CODE, NAME, N FROM CODES", "WHERE (CODE = :P_CODE OR :P_ALL = 'T')",
                      "  AND NVL(NAME, '-') = NVL(:P_NAME, NVL(NAME, '-'))", "ORDER BY CODE"});
    q.ParamByName("p_code").setAsString("0002");
    q.ParamByName("P_ALL").setAsString("");
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Query().recordCount(), 1);
    EXPECT_EQ(q.FieldByName("NAME").asString(), "Filial Sul");
    // A NULL number reads as an empty text, and field names are found in either case.
    EXPECT_EQ(q.FieldByName("n").asString(), "");

    q.Close();
    q.ParamByName("P_ALL").setAsString("T");
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 3);
    EXPECT_EQ(q.FieldByName("CODE").asString(), "0001");  // the first row is current
    EXPECT_EQ(q.FieldByName("N").asString(), "5");        // numbers come as texts

    q.Close();
    // P_ALL is still 'T' from the previous opening, so the name alone narrows three rows to one.
    q.ParamByName("P_NAME").setAsString("Matriz");
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 1);
    q.Close();
    q.ParamByName("P_NAME").clear();
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 3);

    q.Close();
    q.ParamByName("P_CODE").setAsString("9999");
    q.ParamByName("P_ALL").setAsString("");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // With no row to read, a field gives an empty text instead of raising.
    EXPECT_EQ(q.FieldByName("CODE").asString(), "");
}

TEST_F(LookupQuery, OpenOnAnOpenLookupKeepsItsRows) {
    auto& q = lookup({"SELECT CODE FROM CODES WHERE CODE = :P"});
    q.ParamByName("P").setAsString("0001");
    q.Open();
    // Setting a parameter neither closes the lookup nor fetches again; '0002' would count only
    // after a Close.
    q.ParamByName("P").setAsString("0002");
    q.Open();
    EXPECT_EQ(q.FieldByName("CODE").asString(), "0001");
}

TEST_F(LookupQuery, StatementFollowsTheKindOfDatabase) {
    auto& q = lookup({"default"});
    // Nothing is opened here, so plain words can stand for the statements. An empty variant falls
    // back to SQL, as MSSQL does until SQL_MSSQL is filled.
    q.SQL_ORACLE = {"oracle"};
    q.SQL_IB = {"interbase"};
    const std::pair<db::Kind, std::string> cases[] = {
        {db::Kind::Firebird, "interbase"}, {db::Kind::Oracle, "oracle"},      {db::Kind::MSSQL, "default"},
        {db::Kind::SQLite, "default"},     {db::Kind::PostgreSQL, "default"},
    };
    for (const auto& [kind, expected] : cases) EXPECT_EQ(q.statementFor(kind).front(), expected);
    q.SQL_MSSQL = {"mssql"};
    EXPECT_EQ(q.statementFor(db::Kind::MSSQL).front(), "mssql");
}

TEST_F(LookupQuery, FieldsShowTheirDefinitionsAreCutToSizeAndReadOnly) {
    auto& q = lookup({"SELECT CODE, NAME FROM CODES ORDER BY CODE"});
    q.addField({"CODE", 4, "Código", 10});
    q.addField({"NAME", 6, "Nome", 0, false});
    q.Open();
    const vcl::Field& code = q.FieldByName("CODE");
    EXPECT_EQ(code.displayLabel(), "Código");
    EXPECT_EQ(code.displayWidth(), 10);
    EXPECT_TRUE(code.visible());
    EXPECT_FALSE(q.FieldByName("NAME").visible());
    q.Query().next();  // as a search dialog choosing the second row
    // The defined size of 6 cuts 'Filial Sul' to its first six characters.
    EXPECT_EQ(q.FieldByName("NAME").asString(), "Filial");
    // Either of the two statements may be the one that refuses; the test asks only that one of
    // them raises.
    EXPECT_ANY_THROW({
        q.Query().edit();
        q.FieldByName("NAME").setAsString("Changed");
    });
}

TEST_F(LookupQuery, ErrorsNameTheLookupAndLeaveItUsable) {
    auto& q = lookup({"SELECT CODE FROM MISSING WHERE CODE = :P"});
    try {
        // An unknown parameter is refused here, before anything is opened, while the missing table
        // shows only in Open.
        q.ParamByName("P_OTHER");
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "qryCodes: Parameter 'P_OTHER' not found");
    }
    try {
        q.Open();
        ADD_FAILURE();
    } catch (const db::DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("qryCodes: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("MISSING"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(q.Active());
    q.SQL = {"SELECT CODE FROM CODES"};
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 3);
}

TEST_F(LookupQuery, OpeningAgainFailsWhileItsTableIsGoneAndWorksOnceItIsBack) {
    // P_CODE is unset at first, so NVL compares CODE with itself and each row passes.
    auto& q = lookup({"SELECT CODE, NAME FROM CODES WHERE CODE = NVL(:P_CODE, CODE) ORDER BY CODE"});
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 3);
    q.Close();
    database.session() << "DROP TABLE CODES";
    // Closing dropped the rows, so Open has to run the statement again and meets the missing
    // table.
    EXPECT_THROW(q.Open(), db::DatabaseError);
    database.session() << "CREATE TABLE CODES (CODE VARCHAR(4), NAME VARCHAR(40))";
    database.session() << "INSERT INTO CODES VALUES ('0009', 'Nova'), ('0010', 'Outra')";
    q.ParamByName("P_CODE").setAsString("0009");
    q.Open();
    ASSERT_EQ(q.Query().recordCount(), 1);
    EXPECT_EQ(q.FieldByName("NAME").asString(), "Nova");
}

TEST_F(LookupQuery, NothingIsWrittenThroughALookup) {
    // RETURNING makes the DELETE yield rows, so it can be opened like a query. Three rows come
    // back, yet the table keeps its three.
    auto& q = lookup({"DELETE FROM CODES RETURNING CODE"});
    q.Open();
    EXPECT_EQ(q.Query().recordCount(), 3);
    EXPECT_EQ(rowsInCodes(), 3);
}

}  // namespace
