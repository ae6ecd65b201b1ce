#include <gtest/gtest.h>

#include "host/Orvane.h"
#include "host/data/DataModule.h"
#include "support/LocalCacheCopies.h"

namespace {

class LocalCache : public ::testing::Test {
protected:
    void SetUp() override {
        host::openDtmDBGeral("sqlite::memory:");
        auto& s = host::dtmDBGeral().session();
        // The suite's code tables, as far as the copies read them.
        s << "CREATE TABLE TIPOOPERAC (CDTIPOOPER VARCHAR(2) PRIMARY KEY, NMTIPOOPER VARCHAR(30), "
             "IDENTRSAIDOP VARCHAR(1))";
        s << "CREATE TABLE GRUPOPER (CDGRUPOPER VARCHAR(2) PRIMARY KEY, DSGRUPOPER VARCHAR(30))";
        s << "CREATE TABLE SETOR (CDSETOR VARCHAR(4) PRIMARY KEY, NMSETOR VARCHAR(30))";
        s << "CREATE TABLE AUTGRUPOP (CDGRUPOPER VARCHAR(2), IDAUTGRUPOP VARCHAR(4), NRAUTGRUPOP VARCHAR(3), "
             "CDSETOR VARCHAR(4), PRIMARY KEY (CDGRUPOPER, IDAUTGRUPOP, NRAUTGRUPOP))";
        s << "INSERT INTO TIPOOPERAC VALUES ('01', 'Compra', 'E'), ('51', 'Venda', 'S')";
        s << "INSERT INTO GRUPOPER VALUES ('01', 'Qualidade')";
        s << "INSERT INTO SETOR VALUES ('0001', 'Laboratório')";
        s << "INSERT INTO AUTGRUPOP VALUES ('01', 'CANA', '001', '0001')";
    }
    // An in-memory database ends with its connection, so the next SetUp can create the same tables
    // again.
    void TearDown() override { host::closeDtmDBGeral(); }

    static const wire::DataPacket* copyOf(std::string_view table) {
        return host::LocalCacheCopies::of(host::dtmDBGeral().localCache(), table);
    }
};

TEST_F(LocalCache, RefreshReadsTheNamedTablesAnew) {
    EXPECT_EQ(copyOf("TIPOOPERAC"), nullptr);
    host::Orvane::AtualizaLocalCache({"TIPOOPERAC"});
    const wire::DataPacket* tipos = copyOf("TIPOOPERAC");
    ASSERT_NE(tipos, nullptr);
    // Fields count from 0, so the second column of the table is 1.
    EXPECT_EQ(tipos->fieldIndex("NMTIPOOPER"), 1);
    EXPECT_EQ(tipos->rows.size(), 2u);
    EXPECT_EQ(copyOf("AUTGRUPOP"), nullptr);

    host::dtmDBGeral().session() << "INSERT INTO TIPOOPERAC VALUES ('02', 'Devolução', 'E')";
    EXPECT_EQ(copyOf("TIPOOPERAC")->rows.size(), 2u);  // a copy until refreshed
    // Names match in any letter case, and one call may refresh several tables.
    host::Orvane::AtualizaLocalCache({"autgrupop", "TipoOperac"});
    EXPECT_EQ(copyOf("TIPOOPERAC")->rows.size(), 3u);
    ASSERT_NE(copyOf("AUTGRUPOP"), nullptr);
    EXPECT_EQ(copyOf("AUTGRUPOP")->rows, (std::vector<wire::Row>{{"01", "CANA", "001", "0001"}}));
}

TEST_F(LocalCache, UnknownNameOrFailedReadChangesNoCopy) {
    host::Orvane::AtualizaLocalCache({"TIPOOPERAC"});
    auto& s = host::dtmDBGeral().session();
    s << "INSERT INTO TIPOOPERAC VALUES ('02', 'Devolução', 'E')";

    // One unknown name refuses the whole call: TIPOOPERAC stands before it in the list, yet its
    // copy is not refreshed.
    EXPECT_THROW(host::Orvane::AtualizaLocalCache({"TIPOOPERAC", "TIPOOPERAC; DROP TABLE SETOR"}),
                 std::invalid_argument);
    EXPECT_THROW(host::Orvane::AtualizaLocalCache({"SETOR"}), std::invalid_argument);  // a table, but not cached
    // The name stays valid, but reading it now fails, which gives a database error instead of an
    // invalid argument.
    s << "DROP TABLE AUTGRUPOP";
    EXPECT_THROW(host::Orvane::AtualizaLocalCache({"TIPOOPERAC", "AUTGRUPOP"}), db::DatabaseError);
    // The table holds three rows by now, so a copy still at two shows that neither failed call
    // stored a part of its work.
    EXPECT_EQ(copyOf("TIPOOPERAC")->rows.size(), 2u);
}

}  // namespace
