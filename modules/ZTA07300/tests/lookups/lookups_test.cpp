/*
 * Runs the lookup queries through the host's data module on real databases and compares the rows
 * they give, then checks their field definitions and SQL texts without opening them. SetUp makes
 * the database and fills it through a separate session before the data module connects. Each test
 * then creates a lookup and passes it to run, which sets the parameters and collects the rows;
 * write can add more rows in between.
 */
#include <gtest/gtest.h>

#include "TestDatabases.h"
#include "access/Lookups.h"
#include "host/data/DataModule.h"

namespace {

using zta07300::testing::TestDatabase;

// The four lookups on each engine, on the same rows. SQLite always runs; PostgreSQL and Firebird
// when scripts/test.sh has started their servers.
class LookupDialects : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test's name carries the engine after a slash, as in FilialByCodeOrAll/sqlite. Only
        // the part before it goes into the database name, where a slash would break the file path.
        database = TestDatabase::create(GetParam(), test.substr(0, test.find('/')));
        if (!database) GTEST_SKIP() << GetParam() << " server not given";
        writer = db::open(database->connection());
        // The codes are written out of order, as in 0001, 0003, 0002, so the sorted rows the tests
        // expect have to come from the query and not from the order of insertion.
        write({"INSERT INTO FILIAL VALUES ('0001', 'Matriz')", "INSERT INTO FILIAL VALUES ('0003', 'Filial Norte')",
               "INSERT INTO FILIAL VALUES ('0002', 'Filial Sul')",
               "INSERT INTO TIPOOPERAC VALUES ('02', 'Devolução de venda', 'E')",
               "INSERT INTO TIPOOPERAC VALUES ('01', 'Compra', 'E')",
               "INSERT INTO TIPOOPERAC VALUES ('51', 'Venda', 'S')",
               "INSERT INTO GRUPOPER VALUES ('02', 'Laboratório')", "INSERT INTO GRUPOPER VALUES ('01', 'Qualidade')",
               "INSERT INTO SETOR VALUES ('0002', 'Expedição')", "INSERT INTO SETOR VALUES ('0001', 'Produção')"});
        dataModule = std::make_unique<host::TdtmDBGeral>(database->connection());
    }

    // The statements are committed together, so that the data module's session can see the rows
    // once this returns.
    void write(const std::vector<std::string>& statements) {
        soci::transaction transaction(*writer);
        for (const auto& statement : statements) *writer << statement;
        transaction.commit();
    }

    // Closes the lookup, gives every parameter its value (nullopt clears it) and opens it again, as
    // the screen does; answers the rows as "code name".
    static std::vector<std::string> run(host::TADOIBQuery& q,
                                        const std::vector<std::pair<std::string, std::optional<std::string>>>& params) {
        q.Close();
        for (const auto& [name, value] : params) {
            if (value)
                q.ParamByName(name).setAsString(*value);
            else
                q.ParamByName(name).clear();
        }
        q.Open();
        std::vector<std::string> rows;
        for (auto& data = q.Query(); !data.eof(); data.next())
            rows.push_back(data.field(0).asString() + " " + data.field(1).asString());
        // The loop ends past the last row; going back lets the caller read the first row through
        // FieldByName.
        q.Query().first();
        return rows;
    }

    using Rows = std::vector<std::string>;
    // The order of these members matters: they are destroyed in reverse, so the sessions are gone
    // before the database is dropped, and PostgreSQL refuses to drop a database still in use.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<soci::session> writer;
    std::unique_ptr<host::TdtmDBGeral> dataModule;
    vcl::Component form;
};

// With T in P_TCDFILIAL the code is ignored, so 0003 with T still gives all three branches.
// Without it the code has to match, and 0009 gives an empty result, not an error.
TEST_P(LookupDialects, FilialByCodeOrAll) {
    auto* q = zta07300::createQryFilial(&form, *dataModule).query;
    EXPECT_EQ(run(*q, {{"P_CDFILIAL", "0002"}, {"P_TCDFILIAL", ""}}), Rows{"0002 Filial Sul"});
    EXPECT_EQ(q->FieldByName("NMFILIAL").asString(), "Filial Sul");
    const Rows all{"0001 Matriz", "0002 Filial Sul", "0003 Filial Norte"};
    EXPECT_EQ(run(*q, {{"P_CDFILIAL", ""}, {"P_TCDFILIAL", "T"}}), all);
    EXPECT_EQ(run(*q, {{"P_CDFILIAL", "0003"}, {"P_TCDFILIAL", "T"}}), all);
    EXPECT_EQ(run(*q, {{"P_CDFILIAL", "0009"}, {"P_TCDFILIAL", ""}}), Rows{});
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(q->FieldByName("NMFILIAL").asString(), "");
    // Longer than the column: no such branch, where Firebird would type the parameter after it.
    EXPECT_EQ(run(*q, {{"P_CDFILIAL", "00021"}, {"P_TCDFILIAL", "TT"}}), Rows{});
}

// Type 51 is the one exit type among the rows. It has to stay out both when its own code is asked
// for and when all types are.
TEST_P(LookupDialects, TipoOperacOnlyEntryTypes) {
    auto* q = zta07300::createQryTipoOperac(&form, *dataModule).query;
    EXPECT_EQ(run(*q, {{"P_TIPO", ""}, {"P_TODOS", "T"}}), (Rows{"01 Compra", "02 Devolução de venda"}));
    EXPECT_EQ(run(*q, {{"P_TIPO", "02"}, {"P_TODOS", ""}}), Rows{"02 Devolução de venda"});
    EXPECT_EQ(q->FieldByName("IDENTRSAIDOP").asString(), "E");
    EXPECT_EQ(run(*q, {{"P_TIPO", "51"}, {"P_TODOS", ""}}), Rows{});
    EXPECT_EQ(run(*q, {{"P_TIPO", "51"}, {"P_TODOS", "T"}}), (Rows{"01 Compra", "02 Devolução de venda"}));
}

// These two lookups have no separate parameter for all rows: a cleared parameter means all, a
// value means that code.
TEST_P(LookupDialects, GrupOperAndSetorByCodeOrAllWhenCleared) {
    auto* grupos = zta07300::createQryGrupOper(&form, *dataModule).query;
    EXPECT_EQ(run(*grupos, {{"P_CDGRUPOPER", std::nullopt}}), (Rows{"01 Qualidade", "02 Laboratório"}));
    EXPECT_EQ(run(*grupos, {{"P_CDGRUPOPER", "02"}}), Rows{"02 Laboratório"});

    auto* setores = zta07300::createQrySetor(&form, *dataModule).query;
    EXPECT_EQ(run(*setores, {{"P_CDSETOR", std::nullopt}}), (Rows{"0001 Produção", "0002 Expedição"}));
    EXPECT_EQ(run(*setores, {{"P_CDSETOR", "0002"}}), Rows{"0002 Expedição"});
    EXPECT_EQ(run(*setores, {{"P_CDSETOR", "9999"}}), Rows{});
}

TEST_P(LookupDialects, EachOpenSeesWhatOthersCommittedMeanwhile) {
    // The data module's session has read before these rows were committed; on Firebird, SOCI
    // keeps that read's transaction, and with it an old snapshot, running.
    int before = 0;
    dataModule->session() << "SELECT COUNT(*) FROM SETOR", soci::into(before);
    EXPECT_EQ(before, 2);
    auto* q = zta07300::createQrySetor(&form, *dataModule).query;
    write({"INSERT INTO SETOR VALUES ('0003', 'Almoxarifado')"});
    EXPECT_EQ(run(*q, {{"P_CDSETOR", std::nullopt}}).size(), 3u);
    // The second round shows that every opening reads anew and not just the first: 2 rows from
    // SetUp, then 3, then 4.
    write({"INSERT INTO SETOR VALUES ('0004', 'Manutenção')"});
    EXPECT_EQ(run(*q, {{"P_CDSETOR", std::nullopt}}).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupDialects, ::testing::Values("sqlite", "postgresql", "firebird"),
                         [](const auto& engine) { return engine.param; });

// No lookup is opened here, so names, fields and SQL texts have to be in place from creation.
TEST(LookupDefinitions, FieldsAsTheSearchDialogsShowThem) {
    host::TdtmDBGeral dataModule("sqlite::memory:");
    vcl::Component form;
    const auto filial = zta07300::createQryFilial(&form, dataModule);
    EXPECT_EQ(filial.query->name(), "qryFilial");
    EXPECT_EQ(filial.source->name(), "dtsFilial");
    EXPECT_EQ(filial.source->dataSet(), &filial.query->Query());
    const vcl::Field& nome = filial.query->FieldByName("NMFILIAL");
    EXPECT_EQ(nome.displayLabel(), "Nome");
    EXPECT_EQ(nome.displayWidth(), 40);
    EXPECT_EQ(filial.query->FieldByName("CDFILIAL").displayWidth(), 10);

    const auto tipo = zta07300::createQryTipoOperac(&form, dataModule);
    EXPECT_FALSE(tipo.query->FieldByName("IDENTRSAIDOP").visible());
    EXPECT_EQ(tipo.query->FieldByName("IDENTRSAIDOP").displayLabel(), "E/S");
    EXPECT_EQ(tipo.query->FieldByName("NMTIPOOPER").size(), 30);

    // The dialects differ where the engines do, and only there.
    const auto grupo = zta07300::createQryGrupOper(&form, dataModule);
    EXPECT_EQ(grupo.query->SQL_ORACLE, grupo.query->SQL);
    auto mssql = grupo.query->SQL_MSSQL;
    EXPECT_EQ(mssql[5], "   (CDGRUPOPER = ISNULL(:P_CDGRUPOPER, CDGRUPOPER))");
    mssql[5] = grupo.query->SQL[5];
    EXPECT_EQ(mssql, grupo.query->SQL);
    auto ib = filial.query->SQL_IB;
    EXPECT_EQ(ib.back(), "");
    ib.pop_back();
    EXPECT_EQ(ib, filial.query->SQL);
    EXPECT_TRUE(tipo.query->SQL_IB.empty());
}

}  // namespace
