#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fixtures.h"
#include "vcl/data/DatabaseError.h"
#include "wire/Call.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

namespace vcl {
namespace {

using wire::FieldType;

// What loading gives, as text: the refusal with its kind, if any, then the fields, rows and record.
std::string outcome(ClientDataSet& ds, const std::function<void()>& load) {
    std::string refusal;
    try {
        load();
    } catch (const EDatabaseError& e) {
        refusal = std::string("EDatabaseError: ") + e.what();
    } catch (const wire::WireError& e) {
        refusal = std::string("WireError: ") + e.what();
    }
    return refusal + " | " + wire::encodePacket(ds.data()) + " recNo " + std::to_string(ds.recNo());
}

const char* groupFields =
    R"({"fields":[{"name":"NRAUT","type":"float"},{"name":"EXTRA","type":"datetime"},)"
    R"({"name":"dsgrupoper","type":"string","size":50},{"name":"CDGRUPOPER","type":"string","size":2}],)";

// The dataset reads a packet's text itself; it must do what loading the decoded packet does.
TEST(LoadingPacketText, DoesWhatSetDataOfTheDecodedPacketDoes) {
    const std::string longName = std::string(31, 'x');
    const std::vector<std::string> packets = {
        std::string(groupFields) +
            R"("rows":[[1,null,"Um","01"],[2,"2026-01-02T03:04:05.006","","02"],[null,null,null,null]]})",
        std::string(groupFields) + R"("rows":[]})",
        // Refused by the dataset: the first row with a value that does not fit, and in it the
        // first of the dataset's fields, whatever the packet's order.
        std::string(groupFields) + R"("rows":[[1,null,"Um","01"],[2,null,")" + longName + R"(","123"]]})",
        R"({"fields":[{"name":"NRAUT","type":"string","size":9},{"name":"DSGRUPOPER","type":"string","size":30},)"
        R"({"name":"CDGRUPOPER","type":"float"}],"rows":[[null,"A",null],["x","B",1]]})",
        R"({"fields":[{"name":"CDGRUPOPER","type":"string","size":2},{"name":"NRAUT","type":"float"}],"rows":[]})",
        // Refused by the decoder, even after a value the dataset refuses.
        std::string(groupFields) + R"("rows":[[1,null,"Um","012"],[2,null,"Dois","02",5]]})",
        std::string(groupFields) + R"("rows":[[1,null,"Um","01"],[2,null,"Dois"]]})",
        std::string(groupFields) + R"("rows":[[1,null,"Um","01"]],"rows":[]})",
        "{\"fields\":[",
    };
    for (const std::string& text : packets) {
        ClientDataSet viaPacket, viaText, viaReply;
        for (ClientDataSet* ds : {&viaPacket, &viaText, &viaReply}) {
            ds->setName("cdsGrupos");
            test::loadGroups(*ds, 2);
            ds->next();
        }
        const std::string expected = outcome(viaPacket, [&] { viaPacket.setData(wire::decodePacket(text)); });
        EXPECT_EQ(outcome(viaText, [&] { viaText.loadPacket(text); }), expected) << text;
        // The same packet as a reply's result, its rows read into the dataset as they are decoded.
        const std::string reply = R"({"result":{"packet":)" + text + R"(},"vars":["0001"]})";
        std::string inReply = outcome(
            viaReply, [&] { viaReply.loadFrom([&](wire::PacketSink& rows) { wire::decodeReply(reply, rows); }); });
        if (const auto at = inReply.find("WireError: result: "); at == 0) inReply.erase(11, 8);
        EXPECT_EQ(inReply, expected) << reply;
    }
}

TEST(LoadingPacketText, ARefusedReadLeavesTheDatasetAsItWas) {
    ClientDataSet ds;
    test::loadGroups(ds, 2);
    ds.next();
    const std::string before = outcome(ds, [] {});
    EXPECT_THROW(ds.loadFrom([&](wire::PacketSink& rows) {
        rows.fields(ds.fieldDefs(), 1);
        rows.row();
        rows.number(9);
        throw wire::WireError("the reply is cut short");
    }),
                 wire::WireError);
    EXPECT_THROW(ds.loadFrom([](wire::PacketSink&) {}), std::logic_error) << "no packet was read";
    EXPECT_EQ(outcome(ds, [] {}), before);
}

TEST(LoadingPacketText, MakesTheFieldsWhenNoneAreDefined) {
    ClientDataSet ds;
    ds.loadPacket(R"({"fields":[{"name":"K","type":"string","size":4},{"name":"N","type":"float"}],"rows":[["a",1]]})");
    EXPECT_EQ(ds.fieldDefs(), (std::vector<wire::FieldDef>{{"K", FieldType::String, 4}, {"N", FieldType::Float, 0}}));
    ds.loadPacket(R"({"fields":[{"name":"X","type":"datetime"}],"rows":[[null],["1899-12-30T12:00:00.000"]]})");
    ASSERT_EQ(ds.fieldCount(), 1);
    ds.last();
    EXPECT_DOUBLE_EQ(ds.field(0).asFloat(), 0.5);
}

// Loaded rows are stored compactly; every value must come back exactly as it went in.
TEST(LoadingPacketText, KeepsEveryValueExactly) {
    wire::DataPacket p;
    p.fields = {{"T", FieldType::String, 0}, {"N", FieldType::Float, 0}, {"D", FieldType::DateTime, 0}};
    const std::string huge(16 * 1024 * 1024 + 1, 'h');
    for (const std::string& text : {std::string(), std::string("12345678"), std::string("123456789"),
                                    std::string("ação€"), std::string("a\0b", 3), huge})
        p.rows.push_back({text, -0.0, wire::DateTime{-1}});
    p.rows.push_back({wire::Null{}, 1e300, wire::DateTime::fromParts(9999, 12, 31, 23, 59, 59, 999)});
    p.rows.push_back({wire::Null{}, wire::Null{}, wire::Null{}});
    for (const bool fromText : {false, true}) {
        ClientDataSet ds;
        if (fromText)
            ds.loadPacket(wire::encodePacket(p));
        else
            ds.setData(p);
        EXPECT_EQ(ds.data(), p) << fromText;
        EXPECT_TRUE(std::signbit(std::get<double>(ds.data().rows[0][1])));
        EXPECT_TRUE(ds.locate("T", std::string("123456789")));
        EXPECT_EQ(ds.recNo(), 3);
        EXPECT_FALSE(ds.locate("T", std::string("1234567")));
    }
}

}  // namespace
}  // namespace vcl
