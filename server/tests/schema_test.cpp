/*
 * Exercises the schema upgrade, the constraints, the demo data and the lookup SQL directly through
 * a database session, without a server in between. The fixture opens the session and upgrades the
 * fresh database before each test, so the tables are in place, and tests that need rows load the
 * demo data themselves. Some tests then damage the schema by hand and call the upgrade again to
 * see what it repairs or refuses. The check of SQLite's settings needs no fixture and creates its
 * own database.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "schema/Catalog.h"
#include "schema/Schema.h"
#include "sql/Errors.h"
#include "sql/Query.h"
#include "support/TestDatabase.h"

namespace server {
namespace {

using testing::DatabaseTest;
using wire::Null;

class Schema : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip in the base class returns only from the base SetUp. Without this check the code
        // would go on to use a database that was never created.
        if (IsSkipped()) return;
        session = database().open();
        schema::upgrade(*session, GetParam());
    }

    // The fields must describe the selected columns in the order of the query.
    std::vector<wire::Row> rows(const std::string& query, std::vector<wire::FieldDef> fields) {
        sql::Params none;
        return sql::queryPacket(*session, query, none, std::move(fields)).rows;
    }

    // Being a member of the derived class, the session is destroyed before the base class's
    // database, so it is closed by the time the database is removed.
    std::unique_ptr<soci::session> session;
};

TEST_P(Schema, UpgradeIsRepeatableAndAddsMissingColumnsKeepingRows) {
    *session << "DROP TABLE QUIMICO";
    *session << "CREATE TABLE QUIMICO (CDQUIMICO VARCHAR(2) NOT NULL PRIMARY KEY, NMQUIMICO VARCHAR(30) NOT NULL)";
    *session << "INSERT INTO QUIMICO (CDQUIMICO, NMQUIMICO) VALUES ('01', 'Ana')";

    // The first call has to add the missing column, and the second must accept a schema that is
    // already complete.
    schema::upgrade(*session, GetParam());
    schema::upgrade(*session, GetParam());

    const auto chemists =
        rows("SELECT CDQUIMICO, NMQUIMICO, NRREGCRQ FROM QUIMICO", schema::fieldsOf(schema::table("QUIMICO")));
    ASSERT_EQ(chemists.size(), 1u);
    // The row stored before the upgrade is kept and has null in the added column.
    EXPECT_EQ(chemists[0], (wire::Row{"01", "Ana", Null{}}));
}

TEST_P(Schema, InvariantsAreConstraints) {
    ASSERT_TRUE(schema::seedDemo(*session, GetParam(), wire::DateTime::fromParts(2026, 12, 18)));
    struct Case {
        const char* what;
        std::string table;
        std::vector<wire::Value> row;
        sql::Failure failure;
    };
    // Only the branch is filled in, which is enough to collide with the demo record of branch
    // 0001.
    std::vector<wire::Value> secondControlRecord(27, Null{});
    secondControlRecord[0] = "0001";
    // Values stand in the column order of each table. The duplicates differ from the demo rows
    // outside the unique columns: the repeated report permission, for example, has another
    // description.
    const std::vector<Case> cases = {
        {"second control record of a branch", "CONTROLECQ", secondControlRecord, sql::Failure::Duplicate},
        {"operation type twice in a branch", "TIPOOPERANA", {"0001", 9.0, "01"}, sql::Failure::Duplicate},
        {"authorisation twice for group, type and sector",
         "AUTGRUPOP",
         {"02", "CANA", "009", "0002"},
         sql::Failure::Duplicate},
        {"report permission twice",
         "PERMIREL",
         {"0001", "CQ001", "02", "1", "Outra descrição"},
         sql::Failure::Duplicate},
        {"unknown authorisation type", "AUTGRUPOP", {"02", "XXXX", "001", "0002"}, sql::Failure::InvalidValue},
        {"unknown analysis situation", "PERMIREL", {"0001", "CQ009", "02", "4", "x"}, sql::Failure::InvalidValue},
        {"operation type of no branch", "TIPOOPERANA", {"9999", 1.0, "01"}, sql::Failure::MissingReference},
        {"unknown sector", "AUTGRUPOP", {"02", "ALTC", "001", "9999"}, sql::Failure::MissingReference},
    };
    for (const auto& c : cases) {
        try {
            schema::insert(*session, c.table, c.row);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const soci::soci_error& e) {
            // The two databases report errors in their own ways. Comparing the classified failure
            // lets one expectation hold for both.
            EXPECT_EQ(sql::classify(e), c.failure) << c.what << ": " << e.what();
        }
    }
}

TEST_P(Schema, ADatabaseOfANewerSchemaIsRefusedAndLeftAsItIs) {
    *session << "UPDATE VERSAOESQUEMA SET NRVERSAO = " + std::to_string(schema::schemaVersion + 1);
    *session << "DROP TABLE QUIMICO";
    // The table was dropped beforehand as a marker: an upgrade that did any work before refusing
    // would have created it again.
    try {
        schema::upgrade(*session, GetParam());
        ADD_FAILURE() << "a newer schema was upgraded";
    } catch (const schema::NewerSchema& e) {
        EXPECT_NE(std::string(e.what()).find("newer than this zta-server knows"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(rows("SELECT NRVERSAO FROM VERSAOESQUEMA", {{"NRVERSAO", wire::FieldType::Float, 0}}) ==
                (std::vector<wire::Row>{{double(schema::schemaVersion + 1)}}));
    // The query must fail because the table is still missing.
    EXPECT_THROW(rows("SELECT CDQUIMICO FROM QUIMICO", {{"CDQUIMICO", wire::FieldType::String, 2}}), soci::soci_error);
}

TEST(SqliteSession, WritesEachCommitThroughToTheDisk) {
    testing::TestDatabase database(db::Kind::SQLite);
    auto session = database.open();
    std::string journal;
    int synchronous = 0;
    *session << "PRAGMA journal_mode", soci::into(journal);
    *session << "PRAGMA synchronous", soci::into(synchronous);
    EXPECT_EQ(journal, "wal");
    // In WAL mode, level 2 syncs the log at each commit, whereas level 1 could lose the latest
    // commits in a power failure.
    EXPECT_EQ(synchronous, 2) << "FULL";
}

TEST_P(Schema, DefaultLookupDialectFindsOneOrAllThroughNvl) {
    ASSERT_TRUE(schema::seedDemo(*session, GetParam(), wire::DateTime::fromParts(2026, 12, 18)));
    // Neither SQLite nor PostgreSQL has NVL built in, so the session must provide it. With "03"
    // the condition picks one group. With null it compares each code with itself and so keeps all
    // five rows.
    const std::string lookup =
        "SELECT\n   CDGRUPOPER, DSGRUPOPER\nFROM\n   GRUPOPER\nWHERE\n"
        "   (CDGRUPOPER = NVL(:P_CDGRUPOPER, CDGRUPOPER))\nORDER BY\n   CDGRUPOPER";
    const std::vector<wire::FieldDef> fields = {{"CDGRUPOPER", wire::FieldType::String, 2},
                                                {"DSGRUPOPER", wire::FieldType::String, 30}};
    sql::Params one;
    one.text("03");
    EXPECT_EQ(sql::queryPacket(*session, lookup, one, fields).rows,
              (std::vector<wire::Row>{{"03", "Supervisores da Qualidade"}}));
    sql::Params all;
    all.null();
    EXPECT_EQ(sql::queryPacket(*session, lookup, all, fields).rows.size(), 5u);
}

TEST_P(Schema, DemoDataLoadsOnceAndFitsItsColumns) {
    const auto today = wire::DateTime::fromParts(2026, 12, 18, 10, 30);
    ASSERT_TRUE(schema::seedDemo(*session, GetParam(), today));
    // A second load reports false instead of adding the rows again.
    EXPECT_FALSE(schema::seedDemo(*session, GetParam(), today));
    const auto schedule = rows("SELECT DTHRPROXIMACONSULTA FROM AGENDAREANALISE WHERE CDFILIAL = '0001'",
                               {{"DTHRPROXIMACONSULTA", wire::FieldType::DateTime, 0}});
    ASSERT_EQ(schedule.size(), 1u);
    // Loaded at 10:30 on 18 December, the schedule's next time is 06:00 on the following day.
    EXPECT_EQ(schedule[0][0], wire::Value(wire::DateTime::fromParts(2026, 12, 19, 6)));

    // The certificate model is named by a full path of the platform the demo runs on.
    const auto model = rows("SELECT CDRELMODECERPRAC FROM CONTROLECQ WHERE CDFILIAL = '0001'",
                            {{"CDRELMODECERPRAC", wire::FieldType::String, 250}});
    ASSERT_EQ(model.size(), 1u);
    const std::filesystem::path path(std::get<std::string>(model[0][0]));
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), "CERTIFICADO.QR2") << "a model of the demo's model list";
}

ZTA_ON_EACH_DATABASE(Schema);

}  // namespace
}  // namespace server
