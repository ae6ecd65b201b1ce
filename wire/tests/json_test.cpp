/*
 * Checks the JSON codecs for packets, change sets, calls and replies: what survives a round trip,
 * what is refused and with which message. Several readers take the same kinds of text, so many
 * tests feed one text to each of them and compare the outcomes as strings, with a refusal turned
 * into its message. Helpers in the unnamed namespaces do that conversion; they catch WireError
 * alone, so another exception fails the test that meets it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <optional>

#include "wire/Call.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

using namespace wire;

namespace {
DataPacket sample() {
    DataPacket p;
    // One field of each type, and in the rows below each column holds exactly one null, so a type
    // that loses its null shows up.
    p.fields = {{"CDFILIAL", FieldType::String, 4},
                {"NRDIASAVISO", FieldType::Float, 0},
                {"DTHRULTIMACONSULTA", FieldType::DateTime, 0}};
    // 0.1 + 0.2 is 0.30000000000000004, which needs all 17 digits to come back unchanged, and
    // "0001" fills its field's size of 4 exactly. The second row's empty text stands in the same
    // column as the third row's null.
    p.rows = {{std::string("0001"), 0.1 + 0.2, DateTime::fromParts(2026, 12, 18, 9, 48, 45, 7)},
              {std::string(""), Null{}, Null{}},
              {Null{}, -1e300, DateTime{}}};
    return p;
}
}  // namespace

TEST(PacketCodec, RoundTripsExactlyKeepingNullApartFromEmpty) {
    const DataPacket p = sample();
    const DataPacket back = decodePacket(encodePacket(p));
    EXPECT_EQ(back, p);
    // Looks at the kind of value held, apart from the comparison above: an empty text has to come
    // back as a text, and the null below it as a null.
    EXPECT_TRUE(std::holds_alternative<std::string>(back.rows[1][0]));
    EXPECT_TRUE(isNull(back.rows[2][0]));
    EXPECT_EQ(std::get<double>(back.rows[0][1]), 0.1 + 0.2);
}

TEST(PacketCodec, RefusesMalformedInputWithAClearMessage) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages are fragments, since the full text may say more around them. 30 February has
    // the right shape and fails only as a calendar date. "A" and "a" clash because field names
    // ignore letter case. 1e400 is well-formed JSON, but exceeds the largest double, about
    // 1.8e308.
    const Case cases[] = {
        {R"({"fields":[)", "malformed JSON"},
        {R"([])", "data packet is not an object"},
        {R"({"rows":[]})", "no \"fields\""},
        {R"({"fields":[{"name":"A","type":"string","size":2}],"rows":[["a","b"]]})", "row 1 has 2 values, expected 1"},
        {R"({"fields":[{"name":"A","type":"float"}],"rows":[["1"]]})", "row 1: field A: expected float, got string"},
        {R"({"fields":[{"name":"A","type":"string","size":2}],"rows":[["abc"]]})", "longer than 2"},
        {R"({"fields":[{"name":"A","type":"datetime"}],"rows":[["2026-02-30T00:00:00.000"]]})", "invalid date-time"},
        {R"({"fields":[{"name":"A","type":"blob"}],"rows":[]})", "unknown type"},
        {R"({"fields":[{"name":"A","type":"float"},{"name":"a","type":"float"}],"rows":[]})", "defined twice"},
        {R"({"fields":[{"name":"A","type":"float"}],"rows":[[1e400]]})", "number overflow"},
    };
    for (const auto& c : cases) {
        try {
            decodePacket(c.json);
            // Reached only when the decoder returns, so a text wrongly accepted fails here and
            // names itself.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const WireError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PacketCodec, RefusesToSendANumberThatIsNotFiniteOrATextThatIsNotUtf8) {
    DataPacket p;
    p.fields = {{"N", FieldType::Float, 0}};
    p.rows = {{std::numeric_limits<double>::infinity()}};
    EXPECT_THROW(encodePacket(p), WireError);
    p.fields = {{"T", FieldType::String, 10}};
    // Not UTF-8 because 0xE7 opens a three-byte sequence there and 0xE3 cannot continue one. The
    // text is within the field's size of 10, which leaves the encoding as the reason for the
    // refusal.
    p.rows = {{std::string("A\xE7\xE3o")}};  // Latin-1 bytes
    EXPECT_THROW(encodePacket(p), WireError);
}

TEST(DeltaCodec, RoundTripsEachKindOfChange) {
    Delta d;
    d.fields = {{"K", FieldType::String, 4}, {"V", FieldType::String, 10}, {"N", FieldType::Float, 0}};
    // An inserted row has no original values, and the deleted one further down has no current
    // ones.
    d.rows.push_back({RowStatus::Inserted, {}, {Value{std::string("1")}, Value{Null{}}, Value{2.5}}});
    // In a modified row an empty optional means the field was left alone, while a Null inside one
    // means it was changed to null. K is the first kind here and V the second, and the round trip
    // must not merge them.
    d.rows.push_back(
        {RowStatus::Modified, {std::string("2"), std::string("old"), 1.0}, {std::nullopt, Value{Null{}}, Value{3.0}}});
    d.rows.push_back({RowStatus::Deleted, {std::string("3"), Null{}, Null{}}, {}});
    EXPECT_EQ(decodeDelta(encodeDelta(d)), d);
}

TEST(DeltaCodec, RefusesUnknownStatusAndUnknownField) {
    // The opening of a valid change set without its outer braces. Each text below adds one row
    // with a single mistake: a status that does not exist, then a change to X when the only field
    // is K.
    const char* fields = R"("fields":[{"name":"K","type":"string","size":4}])";
    EXPECT_THROW(decodeDelta(std::string("{") + fields + R"(,"rows":[{"status":"merged","values":["1"]}]})"),
                 WireError);
    EXPECT_THROW(decodeDelta(std::string("{") + fields +
                             R"(,"rows":[{"status":"modified","original":["1"],"changes":{"X":"2"}}]})"),
                 WireError);
}

namespace {
// Balanced brackets, so the text is valid JSON and its depth is all there is to refuse: nested(3)
// is "[[[]]]".
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Gives "accepted" when nothing is thrown, so that a comparison with an expected message fails
// with a readable word rather than an empty text.
std::string refusal(const std::function<void()>& decode) {
    try {
        decode();
    } catch (const WireError& e) {
        return e.what();
    }
    return "accepted";
}
}  // namespace

TEST(Decoding, RefusesDeepNestingAndQuotesOnlyShortExcerpts) {
    // A reader that recursed once per level could exhaust the stack on this, so the refusal must
    // come from the depth bound while reading. The bound is 16 levels, and the deepest text of the
    // accepted call at the end of the test nests seven.
    const std::string deep = nested(100'000);
    const std::string longText = "\"" + std::string(100'000, 'x') + "\"";
    struct Case {
        const char* what;
        std::function<void()> decode;
        const char* message;
    };
    // Each case puts an oversized or oddly typed piece where the decoder would like to quote it.
    // The long type shows the cut exactly: 40 letters, then an ellipsis. The array used as a type
    // is shallow enough to be read, and its message names the kind of value instead of its
    // content.
    const Case cases[] = {
        {"nested packet field type",
         [&] { decodePacket(R"({"fields":[{"name":"A","type":)" + deep + "}],\"rows\":[]}"); },
         "nests deeper than 16 levels"},
        {"nested change set field type",
         [&] { decodeDelta(R"({"fields":[{"name":"A","type":)" + deep + "}],\"rows\":[]}"); },
         "nests deeper than 16 levels"},
        {"nested row status",
         [&] { decodeDelta(R"({"fields":[{"name":"A","type":"float"}],"rows":[{"status":)" + deep + "}]}"); },
         "nests deeper than 16 levels"},
        {"nested call argument", [&] { decodeRequest(R"({"method":"X","args":)" + deep + "}"); }, "nests deeper"},
        {"long type", [&] { decodePacket(R"({"fields":[{"name":"A","type":)" + longText + "}],\"rows\":[]}"); },
         "unknown type \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\""},
        {"array as type", [&] { decodePacket(R"({"fields":[{"name":"A","type":[[1]]}],"rows":[]})"); },
         "unknown type array"},
        {"long status",
         [&] { decodeDelta(R"({"fields":[{"name":"A","type":"float"}],"rows":[{"status":)" + longText + "}]}"); },
         "unknown status \"xxxx"},
        {"long member name", [&] { decodeRequest(R"({"method":"X",)" + longText + ":1}"); }, "unknown member \"xxxx"},
        {"long date-time",
         [&] { decodePacket(R"({"fields":[{"name":"D","type":"datetime"}],"rows":[[)" + longText + "]]}"); },
         "is not YYYY-MM-DDThh:mm:ss.mmm"},
    };
    for (const auto& c : cases) {
        const std::string message = refusal(c.decode);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message.substr(0, 200);
        // The inputs run to 100,000 characters and more, so a message that quoted one whole would
        // break this limit at once.
        EXPECT_LT(message.size(), 200u) << c.what;
    }
    // What a packet, change set or call really nests is well within the bound.
    EXPECT_NO_THROW(decodeRequest(R"({"method":"X","args":[{"delta":{"fields":[{"name":"A","type":"float"}],)"
                                  R"("rows":[{"status":"modified","original":[1],"changes":{"a":2}}]}}]})"));
}

// Comparing each name with all earlier ones would take about five billion comparisons for these
// fields, so a slow lookup shows as a test that hardly ends.
TEST(Decoding, FindsARepeatedNameAmongAHundredThousandFields) {
    std::string fields;
    for (int i = 0; i < 100'000; ++i) fields += R"({"name":"F)" + std::to_string(i) + R"(","type":"float"},)";
    // Drops the comma after the last field and leaves the rows array open, so that the packet and
    // the change set below can each close it in their own way.
    const std::string distinct = "{\"fields\":[" + fields.substr(0, fields.size() - 1) + "],\"rows\":[";
    EXPECT_EQ(decodePacket(distinct + "]}").fields.size(), 100'000u);
    // `fields` still ends in a comma here, so one more field can follow. "f0" repeats "F0" in the
    // other letter case, and the message quotes the name as the later field writes it.
    EXPECT_EQ(refusal([&] { decodeDelta("{\"fields\":[" + fields + R"({"name":"f0","type":"float"}],"rows":[]})"); }),
              "field f0 is defined twice");
    // Changes name their fields in any letter case.
    std::string original;
    // The row's original values must match the fields in number, hence one "1" for each.
    for (int i = 0; i < 100'000; ++i) original += i ? ",1" : "1";
    const Delta d = decodeDelta(distinct + R"({"status":"modified","original":[)" + original +
                                R"(],"changes":{"f99999":2,"F5":null}}]})");
    ASSERT_EQ(d.rows.size(), 1u);
    // "f99999" finds the field F99999 at index 99,999. Index 5 was changed to null, and index 0,
    // which the changes do not mention, stays without a value.
    EXPECT_EQ(d.rows[0].current[99'999], std::optional<Value>(2.0));
    EXPECT_EQ(d.rows[0].current[5], std::optional<Value>(Null{}));
    EXPECT_EQ(d.rows[0].current[0], std::nullopt);
}

namespace {
// What decoding a reply gives, as text: the reply encoded again (with the rows its sink was told
// for a result packet read into one), or the refusal's message.
std::string replyOutcome(const std::string& text, bool intoSink) {
    try {
        PacketBuilder rows;
        CallReply reply = intoSink ? decodeReply(text, rows) : decodeReply(text);
        // Only a packet result read into a sink needs this step. Plain texts, nulls and replies
        // read without a sink are encoded as they are.
        if (auto* packet = std::get_if<DataPacket>(&reply.result); packet && intoSink) {
            // With a sink, the rows go to the sink and the reply keeps the fields alone. A reply
            // that breaks this returns a sentence no encoding equals, so the caller's comparison
            // fails. Otherwise the sink's packet takes the place of the empty one, and both ways
            // of reading can be compared as whole replies.
            if (!packet->rows.empty() || packet->fields != rows.packet.fields) return "the reply kept its rows";
            *packet = rows.packet;
        }
        return encodeReply(reply);
    } catch (const WireError& e) {
        return std::string("refused: ") + e.what();
    }
}

// What decoding a packet gives, as text: its encoding, or the refusal's message.
std::string outcome(const std::function<DataPacket()>& decode) {
    try {
        // Comparing encodings also compares the accepted values exactly, and lets one string carry
        // either result.
        return encodePacket(decode());
    } catch (const WireError& e) {
        return std::string("refused: ") + e.what();
    }
}
}  // namespace

// Packets are read by one reader, the same packet inside a reply by another: both must agree on
// every text, plain or odd, accepted or refused.
TEST(Decoding, APacketAloneDecodesAsTheSamePacketInsideAReply) {
    const std::string fields = R"("fields":[{"name":"T","type":"string","size":3},{"name":"N","type":"float"},)"
                               R"({"name":"D","type":"datetime"}])";
    // A one and 25 zeros, an integer far beyond 64 bits.
    const std::string longInteger = "1" + std::string(25, '0');
    // The accepted texts cover odd but legal forms: the smallest signed and largest unsigned
    // 64-bit integers, 9007199254740993 (2^53 + 1, which no double holds), escaped letters inside
    // keys, blanks between tokens, rows ahead of the fields and members nobody asked for. What
    // counts is that the readers agree on each, so no expected result is listed.
    const std::vector<std::string> packets = {
        "{" + fields +
            R"(,"rows":[["abc",1.5,"2026-12-18T09:48:45.007"],[null,null,null],["",-0,"1899-12-30T00:00:00.000"]]})",
        "{" + fields + R"(,"rows":[["\u00e7\"\\",9007199254740993,null],["ção",-9223372036854775808,null]]})",
        "{" + fields + R"(,"rows":[[null,18446744073709551615,null],[null,1e-320,null]]})",
        " {\n" + fields + " ,\n \"rows\" : [ [ \"x\" , 2 , null ] ] \n} \n",
        R"({"fields":[],"rows":[[],[]]})",
        R"({"fields":[{"name":"A","type":"float","size":"any"}],"rows":[[1]]})",
        R"({"rows":[[1]],"fields":[{"name":"A","type":"float"}]})",
        R"({"fields":[{"type":"float","name":"A","note":{"x":[1]}}],"rows":[[1]],"more":true})",
        R"({"fields":[{"name":"A","type":"float"}],"rows":[[1]],"fields":[]})",
        R"({"fi\u0065lds":[{"n\u0061me":"A","type":"float"}],"rows":[[1]]})",
        // Refused, each for one reason.
        "{" + fields + R"(,"rows":[["abcd",1,null]]})",
        "{" + fields + R"(,"rows":[["abc","1",null]]})",
        "{" + fields + R"(,"rows":[["abc",1,"2026-13-01T00:00:00.000"]]})",
        "{" + fields + R"(,"rows":[["abc",1,null,4]]})",
        "{" + fields + R"(,"rows":[["abc",1]]})",
        "{" + fields + R"(,"rows":[["abc",true,null]]})",
        "{" + fields + R"(,"rows":[[["abc"],1,null]]})",
        "{" + fields + R"(,"rows":[{"T":"abc"}]})",
        "{" + fields + R"(,"rows":[[null,)" + longInteger + R"(,null]]})",
        "{" + fields + R"(,"rows":[[null,1e400,null]]})",
        "{" + fields + R"(,"rows":[["\ud800",1,null]]})",
        "{" + fields + R"(,"rows":{}})",
        "{" + fields + "}",
        R"({"fields":[{"name":"A","type":"float"},{"name":"a","type":"float"}],"rows":[]})",
        R"({"fields":[{"name":"","type":"float"}],"rows":[]})",
        R"({"fields":[{"name":"A","type":"string","size":-1}],"rows":[]})",
        R"({"fields":[{"name":"A","type":"string","size":2.0}],"rows":[]})",
        R"({"fields":[{"name":"A","type":"string"}],"rows":[]})",
        R"({"fields":[{"name":"A"}],"rows":[]})",
        R"({"fields":[{"name":"A","type":"float"}],"rows":[[1]]} {"rows":[]})",
        R"({"fields":[{"name":"A","type":"float"}],"rows":[[1 2]]})",
        R"({"fields":[{"name":"A","type":"float"}],"rows":[[nul]]})",
    };
    for (const std::string& packet : packets) {
        const std::string alone = outcome([&] { return decodePacket(packet); });
        const std::string reply = R"({"result":{"packet":)" + packet + R"(},"vars":[]})";
        std::string inReply = outcome([&] { return std::get<DataPacket>(decodeReply(reply).result); });
        // A reply's decoder says where the packet stood. "refused: " is 9 characters and "result:
        // " is 8, so erasing 8 from position 9 leaves the message the packet alone would give.
        if (inReply.starts_with("refused: result: ")) inReply.erase(9, 8);
        EXPECT_EQ(alone, inReply) << packet;
        // The same reply is read with and without a sink, which adds the third way to read the
        // packet.
        EXPECT_EQ(replyOutcome(reply, true), replyOutcome(reply, false)) << packet;
    }
}

// A reply's packet read into a sink is read by one reader, the reply itself by another: both must
// agree on every reply, whatever else it carries.
TEST(Decoding, AReplyReadIntoASinkDecodesAsTheReplyItself) {
    const std::string packet = R"({"fields":[{"name":"T","type":"string","size":3}],"rows":[["abc"],[null]]})";
    // The @ stands for the packet. In several replies the deciding part comes after it, such as an
    // error, a second result, a bad argument or trailing text, when a sink may already have been
    // told the rows. The outcome must still be that of the reply read whole.
    const std::vector<std::string> replies = {
        R"({"result":{"packet":@},"vars":["0001",null,"\u00e7"]})",
        R"({"result":{"packet":@}})",
        R"( {"vars":[], "result" : {"packet":@} } )",
        R"({"result":{"packet":@},"vars":[1.5,{"packet":@}]})",
        R"({"result":"0012","vars":[]})",
        R"({"result":null})",
        R"({"result":{"packet":@},"error":"Falhou"})",
        R"({"error":"Falhou","result":{"packet":@}})",
        R"({"result":{"packet":@},"result":"x"})",
        R"({"result":{"packet":@},"note":1})",
        R"({"result":{"packet":@,"delta":{}}})",
        R"({"result":{"packet":{"fields":[],"rows":[[1]]}}})",
        R"({"result":{"packet":@}} [])",
        R"({"result":{"packet":@}} {"result":{"packet":@}})",
        R"({"result":{"packet":@},"vars":"x"})",
        R"({"result":{"packet":@},"vars":[tru]})",
        R"({"result":{"packet":@},"vars":["\ud800"]})",
        R"({"result":{"packet":@},"vars":)" + std::string(20, '[') + std::string(20, ']') + "}",
        R"({"vars":[]})",
        "[]",
    };
    // Taken by value because the loop below rewrites the text.
    for (std::string reply : replies) {
        // Ends because the packet put in contains no @ itself.
        for (auto at = reply.find('@'); at != std::string::npos; at = reply.find('@')) reply.replace(at, 1, packet);
        EXPECT_EQ(replyOutcome(reply, true), replyOutcome(reply, false)) << reply;
    }
}

namespace {
// Records, for each value told, whether the type of its field holds it by the member telling it.
struct HeldByTheirFields : PacketSink {
    std::vector<FieldDef> defs;
    // The field the next value belongs to. row() sets it back to zero, and each value or null
    // moves it on by one, so a null that did not count would shift the values after it onto the
    // wrong fields.
    std::size_t column = 0;
    std::vector<bool> held;
    void fields(const std::vector<FieldDef>& fields, std::size_t) override {
        defs = fields;
        // Starting a packet forgets the last one's answers. Nulls leave no entry in `held`, since
        // each field type may carry them.
        held.clear();
    }
    void row() override { column = 0; }
    void null() override { ++column; }
    // The argument's type selects the check: text, number or date-time. at() throws when a row
    // tells more values than there are fields, instead of reading past the end.
    void text(std::string_view value) override { held.push_back(holds(defs.at(column++).type, value)); }
    void number(double value) override { held.push_back(holds(defs.at(column++).type, value)); }
    void dateTime(DateTime value) override { held.push_back(holds(defs.at(column++).type, value)); }
};
}  // namespace

// Whoever keeps a packet's values checks them against their fields by the member telling them: the
// packet's reader and `tell` (over a decoded packet's values) tell each value of every field type
// through a member whose values the field type holds, and each field type holds one member's.
TEST(Decoding, EachValueIsToldByAMemberItsFieldTypeHolds) {
    const DataPacket packet = sample();
    std::size_t values = 0;
    // Nulls are left out to match what the sink records: the sample has nine values, three of them
    // null, so six answers are expected.
    for (const Row& row : packet.rows)
        for (const Value& value : row) values += isNull(value) ? 0 : 1;
    const std::vector<bool> allHeld(values, true);

    // First route: the packet's reader tells the sink directly from the text, fields and rows
    // included.
    HeldByTheirFields read;
    readPacket(encodePacket(packet), read);
    EXPECT_EQ(read.held, allHeld);
    HeldByTheirFields told;
    // Second route: tell passes on single values, so the test itself has to announce the fields
    // first and each row before its values.
    told.fields(packet.fields, packet.rows.size());
    // The loop holds on to the rows of the decoded packet, which keeps that temporary packet alive
    // until the loop ends.
    for (const Row& row : decodePacket(encodePacket(packet)).rows) {
        told.row();
        for (const Value& value : row) tell(value, told);
    }
    EXPECT_EQ(told.held, allHeld);

    // The three answers are added as integers. A sum of 1 means exactly one member fits the type;
    // 0 would leave the type without a member, and 2 would make the choice ambiguous.
    for (const FieldType type : {FieldType::String, FieldType::Float, FieldType::DateTime})
        EXPECT_EQ(int(holds(type, "x")) + int(holds(type, 1.0)) + int(holds(type, DateTime{})), 1) << typeName(type);
}

namespace {
// A number as each reader reads it, as a float field's value: the packet reader, a reply's readers
// (whole and into a sink), a change set's and a call's. Each gives the value in hexadecimal (so
// that -0 and 0 differ), or "refused".
std::vector<std::string> readings(const std::string& number) {
    // The decoding runs while the arguments of snprintf are evaluated, so a refusal leaves before
    // any text is written. "%a" shows the bits of the double exactly, with no decimal rounding to
    // hide a difference in the last place.
    const auto read = [](const std::function<double()>& decode) -> std::string {
        try {
            char text[40];
            std::snprintf(text, sizeof text, "%a", decode());
            return text;
        } catch (const WireError&) {
            return "refused";
        }
    };
    // The number is pasted in as it stands, so malformed ones reach the readers untouched. The
    // surrounding text is valid, which leaves the number as the only cause of a refusal.
    const std::string packet = R"({"fields":[{"name":"N","type":"float"}],"rows":[[)" + number + "]]}";
    const std::string reply = R"({"result":{"packet":)" + packet + R"(},"vars":[]})";
    const std::string delta =
        R"({"fields":[{"name":"N","type":"float"}],"rows":[{"status":"inserted","values":[)" + number + "]}]}";
    return {
        read([&] { return std::get<double>(decodePacket(packet).rows.at(0).at(0)); }),
        read([&] { return std::get<double>(std::get<DataPacket>(decodeReply(reply).result).rows.at(0).at(0)); }),
        read([&] {
            // Here the value is taken from the builder, because the reply itself keeps no rows
            // when it is read into a sink.
            PacketBuilder rows;
            decodeReply(reply, rows);
            return std::get<double>(rows.packet.rows.at(0).at(0));
        }),
        read([&] { return std::get<double>(*decodeDelta(delta).rows.at(0).current.at(0)); }),
        read([&] { return std::get<double>(decodeRequest(R"({"method":"X","args":[)" + number + "]}").args.at(0)); }),
    };
}
}  // namespace

// The number cases of the common JSON conformance suite, and decimals longer than 19 significant
// digits: every reader gives the nearest double, or every reader refuses.
TEST(Decoding, EveryReaderReadsANumberAsItsNearestDoubleOrRefusesIt) {
    struct Case {
        const char* text;
        std::optional<double> nearest;  // nothing: refused
    };
    // Some cases sit right at a rounding edge. 9007199254740993 lies halfway between two doubles
    // and alone would go to the even ...992; the tiny digit after it tips it to ...994.
    // 2.4703282292062328e-324 is just over half the smallest positive double, so it rounds up to
    // that and not to zero. 1.7976931348623159e308 lies past the point where rounding still gives
    // the largest double, so it is refused.
    const Case cases[] = {
        // Valid numbers.
        {"123e65", 123e65},
        {"0e+1", 0.0},
        {"0e1", 0.0},
        {" 4", 4.0},
        {"20e1", 20e1},
        {"-123", -123.0},
        {"-1", -1.0},
        {"1E22", 1E22},
        {"1E-2", 1E-2},
        {"1E+2", 1E+2},
        {"123e45", 123e45},
        {"123.456e78", 123.456e78},
        {"1e-2", 1e-2},
        {"1e+2", 1e+2},
        {"123", 123.0},
        {"123.456789", 123.456789},
        {"-0.000000000000000000000000000000000000000000000000000000000000000000000000000001", -1e-78},
        {"-0", 0.0},  // an integer, read as the integer zero
        {"-0.0", -0.0},
        // Long decimals, the nearest double of each.
        {"3.14159265358979323846", 3.14159265358979323846},
        {"1.000000000000000005", 1.0},
        {"0.1000000000000000000000000001", 0.1},
        {"0.418148996956998607328381", 0.418148996956998607328381},
        {"-0.425876357663133513476481301659182651726245E-197", -0.425876357663133513476481301659182651726245E-197},
        {"9007199254740993.0000000000000000001", 9007199254740994.0},
        {"123456789012345678901234567890e-10", 123456789012345678901234567890e-10},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        // Beyond double's range: too small reads as zero, too large is refused.
        {"123.456e-789", 0.0},
        {"123e-10000000", 0.0},
        {"1e-400", 0.0},
        {"1.7976931348623159e308", std::nullopt},
        {"1.5e+9999", std::nullopt},
        {"-1e+9999", std::nullopt},
        {"123123e100000", std::nullopt},
        {"-123123e100000", std::nullopt},
        {"0.4e00669999999999999999999999999999999999999999999999999999999999999999999999999999999999999999969999999006",
         std::nullopt},
        // Integers beyond 64 bits.
        {"100000000000000000000", std::nullopt},
        {"-123123123123123123123123123123", std::nullopt},
        {"-237462374673276894279832749832423479823246327846", std::nullopt},
        // Not JSON numbers.
        {"+1", std::nullopt},
        {"++1234", std::nullopt},
        {"-01", std::nullopt},
        {"012", std::nullopt},
        {"-012", std::nullopt},
        {"1.", std::nullopt},
        {"-2.", std::nullopt},
        {".1", std::nullopt},
        {".2e-3", std::nullopt},
        {"-.123", std::nullopt},
        {"2.e3", std::nullopt},
        {"0.e1", std::nullopt},
        {"9.e+", std::nullopt},
        {"1e", std::nullopt},
        {"0E", std::nullopt},
        {"0e+", std::nullopt},
        {"0.3e+", std::nullopt},
        {"1.0e-", std::nullopt},
        {"1eE2", std::nullopt},
        {"1ea", std::nullopt},
        {"0.1.2", std::nullopt},
        {"1.2a-3", std::nullopt},
        {"1.8011670033376514H-308", std::nullopt},
        {"-", std::nullopt},
        {"- 1", std::nullopt},
        {"-1x", std::nullopt},
        {"-foo", std::nullopt},
        {"0x1", std::nullopt},
        {"0x42", std::nullopt},
        {"Inf", std::nullopt},
        {"+Inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"-Infinity", std::nullopt},
        {"NaN", std::nullopt},
        {"-NaN", std::nullopt},
        {"1 000.0", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string expected = "refused";
        // The expected double is printed with the same format as the readings, so -0.0 and 0.0
        // count as different here too.
        if (c.nearest) {
            char text[40];
            std::snprintf(text, sizeof text, "%a", *c.nearest);
            expected = text;
        }
        const auto read = readings(c.text);
        // One expected text is repeated for each reader, so a single comparison covers them all
        // and a failure prints which reading differs.
        EXPECT_EQ(read, std::vector<std::string>(read.size(), expected)) << c.text;
    }
}

namespace {
// What each reader of a text of this kind says of it: the refusal's message, or "accepted".
std::vector<std::string> refusals(char kind, const std::string& text) {
    const auto reply = [](const std::string& result) { return R"({"result":)" + result + R"(,"vars":[]})"; };
    // The lambdas refer to `text` and `reply` without copying them. Both outlive the loop below
    // that calls them, and the readers must not be kept beyond this function.
    std::vector<std::function<void()>> readers;
    switch (kind) {
        case 'p':  // a packet: alone, and as a reply's result read both ways
            // The braces opened here are closed after the text, so the packet is checked as a
            // reply's result while the rest of the reply stays valid.
            readers = {[&] { decodePacket(text); }, [&] { decodeReply(reply(R"({"packet":)" + text + "}")); },
                       [&] {
                           PacketBuilder rows;
                           decodeReply(reply(R"({"packet":)" + text + "}"), rows);
                       }};
            break;
        case 'd':  // a change set: alone, and as a call's argument
            readers = {[&] { decodeDelta(text); },
                       [&] { decodeRequest(R"({"method":"X","args":[{"delta":)" + text + "}]}"); }};
            break;
        case 'r':  // a reply, read both ways
            readers = {[&] { decodeReply(text); },
                       [&] {
                           PacketBuilder rows;
                           decodeReply(text, rows);
                       }};
            break;
        // Any other kind is read as a call; the cases below use 'c' for it.
        default: readers = {[&] { decodeRequest(text); }};
    }
    std::vector<std::string> messages;
    for (const auto& read : readers) messages.push_back(refusal(read));
    return messages;
}
}  // namespace

// A key named twice is refused wherever it stands, even where a reader passes over the member;
// field names are keys without regard to letter case.
TEST(Decoding, EveryReaderRefusesAKeyNamedTwice) {
    const std::string fields = R"("fields":[{"name":"A","type":"float"}])";
    const std::string packet = "{" + fields + R"(,"rows":[[1]]})";
    const std::string longKey(100, 'k');
    struct Case {
        char kind;
        std::string text;
        std::string message;
    };
    // Keys are repeated at the top level, in nested objects and inside members such as "note" that
    // the result does not use. In a change set "A" and "a" name the same field, and the message
    // quotes the second spelling. The 100-letter key is cut to 40 letters and an ellipsis.
    const Case cases[] = {
        {'c', R"({"method":"X","method":"Y","args":[]})", R"(the key "method" is repeated)"},
        {'c', R"({"method":"X","args":[],"args":[1]})", R"(the key "args" is repeated)"},
        {'c', R"({"method":"X","args":[{"packet":)" + packet + R"(,"packet":)" + packet + "}]}",
         R"(argument 1: the key "packet" is repeated)"},
        {'r', R"({"result":"a","result":"b"})", R"(the key "result" is repeated)"},
        {'r', R"({"result":{"packet":)" + packet + R"(},"vars":[],"vars":["x"]})", R"(the key "vars" is repeated)"},
        {'r', R"({"error":"x","error":"y"})", R"(the key "error" is repeated)"},
        {'r', R"({"error":"x","result":{"a":1,"a":2}})", R"(the key "a" is repeated)"},
        {'r', R"({"result":"a","note":[{"x":1,"x":2}]})", R"(the key "x" is repeated)"},
        {'p', "{" + fields + "," + fields + R"(,"rows":[]})", R"(the key "fields" is repeated)"},
        {'p', "{" + fields + R"(,"rows":[[1]],"rows":[[2]]})", R"(the key "rows" is repeated)"},
        {'p', R"({"fields":[{"name":"A","name":"B","type":"float"}],"rows":[]})", R"(the key "name" is repeated)"},
        {'p', R"({"fields":[{"name":"A","type":"float","note":{"x":{"y":1,"y":1}}}],"rows":[]})",
         R"(the key "y" is repeated)"},
        {'p', "{" + fields + R"(,"rows":[],")" + longKey + R"(":1,")" + longKey + R"(":2})",
         "the key \"" + longKey.substr(0, 40) + "\u2026\" is repeated"},
        {'d', "{" + fields + R"(,"rows":[{"status":"modified","original":[1],"changes":{"A":2,"a":3}}]})",
         R"(change 1: the key "a" is repeated)"},
        {'d', "{" + fields + R"(,"rows":[{"status":"modified","original":[1],"changes":{"A":2,"A":2}}]})",
         R"(change 1: the key "A" is repeated)"},
        {'d', "{" + fields + R"(,"rows":[{"status":"deleted","status":"inserted","original":[1]}]})",
         R"(change 1: the key "status" is repeated)"},
        {'d', "{" + fields + R"(,"rows":[{"status":"inserted","values":[1],"original":{"b":1,"b":1}}]})",
         R"(change 1: the key "b" is repeated)"},
    };
    // Looks for the message within the refusal, because a reader may put the place in front of it,
    // as with a reply's "result: ".
    for (const auto& c : cases)
        for (const std::string& message : refusals(c.kind, c.text))
            EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n  " << message;
    // Distinct keys, and one field changed once in either case, are read as before.
    for (const char kind : {'p', 'd'})
        for (const std::string& message :
             refusals(kind, "{" + fields +
                                (kind == 'p' ? R"(,"rows":[[1]],"note":{"a":1,"A":2}})"
                                             : R"(,"rows":[{"status":"modified","original":[1],"changes":{"a":3}}]})")))
            EXPECT_EQ(message, "accepted");
}
