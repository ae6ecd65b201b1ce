/*
 * Tests how a client dataset takes in a data packet: the states it passes through, how packet
 * fields find dataset fields, and which packets it refuses. A data source attached to the dataset
 * records the state changes, so a test can tell an untouched dataset from one that was closed and
 * opened again. Refused packets are made by spoiling a valid one and comparing the exact error
 * text. The last tests use a bare dataset, whose fields come from the packet or are added just
 * before opening.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "vcl/data/DataSource.h"
#include "vcl/data/DatabaseError.h"

namespace vcl {
namespace {

using wire::FieldType;

class LoadingData : public ::testing::Test {
protected:
    void SetUp() override {
        ds.setName("cdsGrupos");
        test::defineGroupFields(ds);
        source.setDataSet(&ds);
        // Set after the dataset is attached, so the list holds only the changes a test causes.
        source.onStateChange = [this](Component*) { states.push_back(source.state()); };
    }
    ClientDataSet ds;
    DataSource source;
    std::vector<DataSetState> states;
};

TEST_F(LoadingData, LoadingGoesThroughInactiveAndBrowse) {
    ds.setData(test::groupPacket({{"01", "A"}}));
    EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Browse}));
    ds.edit();
    ds.fieldByName("DSGRUPOPER").setAsString("pendente");
    // Drops the change to Edit, leaving only what the second load does.
    states.clear();
    ds.setData(test::groupPacket({{"02", "B"}, {"03", "C"}}));
    // Loading over an open dataset closes it first. The pending edit is discarded without an
    // error, and the cursor returns to row 1.
    EXPECT_EQ(states, (std::vector<DataSetState>{DataSetState::Inactive, DataSetState::Browse}));
    EXPECT_EQ(test::codes(ds), (std::vector<std::string>{"02", "03"}));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(LoadingData, PacketFieldsAreMatchedByNameInAnyOrderAndExtrasIgnored) {
    wire::DataPacket p;
    p.fields = {{"nraut", FieldType::Float, 0},
                {"EXTRA", FieldType::DateTime, 0},
                {"dsGrupOper", FieldType::String, 50},
                {"cdgrupoper", FieldType::String, 2}};
    // The values follow the packet's own field order, not the dataset's: 7.0 belongs to "nraut"
    // and the null to "EXTRA".
    p.rows = {{7.0, wire::Null{}, std::string("Sete"), std::string("07")}};
    ds.setData(p);
    EXPECT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.fieldByName("CDGRUPOPER").asString(), "07");
    EXPECT_EQ(ds.fieldByName("DSGRUPOPER").asString(), "Sete");
    EXPECT_DOUBLE_EQ(ds.fieldByName("NRAUT").asFloat(), 7);
}

TEST_F(LoadingData, ARefusedPacketLeavesTheDatasetExactlyAsItWas) {
    ds.setData(test::groupPacket({{"01", "A"}, {"02", "B"}}));
    ds.last();
    // Row 2 with an unsaved edit is a position that even a partial load would disturb.
    ds.edit();
    ds.fieldByName("DSGRUPOPER").setAsString("editando");
    struct Case {
        std::function<void(wire::DataPacket&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](wire::DataPacket& p) { p.fields[2].name = "OUTRO"; },
         "cdsGrupos: O campo 'NRAUT' não está no pacote de dados"},
        {[](wire::DataPacket& p) { p.rows[1][2] = std::string("três"); },
         "cdsGrupos: Linha 2, campo NRAUT: não é um valor float"},
        {[](wire::DataPacket& p) { p.rows[0][0] = std::string("ABC"); },
         "cdsGrupos: Linha 1, campo CDGRUPOPER: texto com mais de 2 caracteres"},
        {[](wire::DataPacket& p) { p.rows[0].pop_back(); }, "cdsGrupos: A linha 1 tem 2 valores; esperados 3"},
    };
    for (const Case& c : cases) {
        wire::DataPacket p = test::groupPacket({{"05", "E"}, {"06", "F"}});
        c.spoil(p);
        states.clear();
        try {
            ds.setData(p);
            // Records a failure without throwing, so the handler below does not see it and the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Empty means that the packet was checked in full before the dataset was closed; a check
        // made while loading would leave at least Inactive here.
        EXPECT_TRUE(states.empty());
        EXPECT_EQ(ds.state(), DataSetState::Edit);
        EXPECT_EQ(ds.recNo(), 2);
        EXPECT_EQ(ds.fieldByName("DSGRUPOPER").asString(), "editando");
        EXPECT_EQ(test::codes(ds), (std::vector<std::string>{"01", "02"}));
    }
}

// A packet with several faults is refused for the first one in row order, and in a row for its
// size before its values and for the values in the order of the dataset's fields.
TEST_F(LoadingData, APacketWithSeveralFaultsIsRefusedForTheFirst) {
    struct Case {
        std::function<void(wire::DataPacket&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {[](wire::DataPacket& p) { p.rows[0].resize(4, std::string("a mais")); },
         "cdsGrupos: A linha 1 tem 4 valores; esperados 3"},
        {[](wire::DataPacket& p) {
             p.rows[1][0] = std::string("ABC");
             // Row 2 now has a code that is too long and one value too many; the size is what gets
             // reported.
             p.rows[1].resize(4);
         },
         "cdsGrupos: A linha 2 tem 4 valores; esperados 3"},
        {[](wire::DataPacket& p) {
             p.rows[0][2] = std::string("um");
             // The bad value in row 1 is reported before the missing one in row 2, so sizes are
             // not checked for all rows up front.
             p.rows[1].pop_back();
         },
         "cdsGrupos: Linha 1, campo NRAUT: não é um valor float"},
        {[](wire::DataPacket& p) {
             p.rows[1][2] = std::string("dois");
             // The code is spoiled last but reported first, being the dataset's first field.
             p.rows[1][0] = std::string("ABC");
         },
         "cdsGrupos: Linha 2, campo CDGRUPOPER: texto com mais de 2 caracteres"},
        {[](wire::DataPacket& p) {
             p.rows[1][0] = 2.0;
             // A field missing from the packet is reported ahead of any fault in its rows.
             p.fields[1].name = "OUTRO";
         },
         "cdsGrupos: O campo 'DSGRUPOPER' não está no pacote de dados"},
    };
    for (const Case& c : cases) {
        wire::DataPacket p = test::groupPacket({{"05", "E"}, {"06", "F"}});
        c.spoil(p);
        try {
            ds.setData(std::move(p));
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EDatabaseError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(LoadingWithoutFields, FieldsAreMadeFromThePacketAndRemadeWhenItsFieldsDiffer) {
    ClientDataSet ds;
    ds.setData(test::groupPacket({{"01", "A"}}));
    ASSERT_EQ(ds.fieldCount(), 3);
    // The address is kept to show that a second packet with the same layout reuses the field
    // objects. It is not used after the layout changes, since the fields are then made anew.
    Field* code = &ds.fieldByName("CDGRUPOPER");
    EXPECT_EQ(code->size(), 2);
    ds.setData(test::groupPacket({{"02", "B"}}));
    EXPECT_EQ(&ds.fieldByName("CDGRUPOPER"), code);  // same layout: the same fields

    wire::DataPacket other;
    other.fields = {{"CDFILIAL", FieldType::String, 4}};
    other.rows = {{std::string("0001")}};
    ds.setData(other);
    EXPECT_EQ(ds.fieldCount(), 1);
    EXPECT_EQ(ds.fieldByName("CDFILIAL").asString(), "0001");

    wire::DataPacket twice;
    // Field names match without regard to case, so these two clash. The refusal leaves the fields
    // and the row of the previous packet in place.
    twice.fields = {{"A", FieldType::String, 1}, {"a", FieldType::String, 1}};
    EXPECT_THROW(ds.setData(twice), EDatabaseError);
    EXPECT_EQ(ds.fieldByName("CDFILIAL").asString(), "0001");
}

TEST(OpeningWithoutData, DefinedFieldsOpenEmptyAndNoFieldsIsAnError) {
    ClientDataSet ds;
    // With neither fields nor data there is nothing to open; the failed call does not keep the
    // same dataset from opening once it has a field.
    EXPECT_THROW(ds.open(), EDatabaseError);
    ds.addStringField("CDFILIAL", 4);
    ds.open();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_TRUE(ds.isEmpty());
    // Reading a field with no current row gives null rather than an error.
    EXPECT_TRUE(ds.fieldByName("CDFILIAL").isNull());
    ds.close();
    EXPECT_TRUE(ds.isEmpty());
}

}  // namespace
}  // namespace vcl
