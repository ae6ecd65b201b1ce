/*
 * Checks the JSON codecs of packets, change sets and replies: exact round trips, refusals with a
 * fitting message, limits on nesting and message length, and a packet with a hundred thousand
 * fields. The last tests compare several ways of decoding the same text. They reduce each result
 * to a string, either the value encoded again or the refusal's message, so that one comparison
 * covers acceptance, content and wording. Such a test shows that the ways agree, not which outcome
 * is right; the tests with explicit expectations do that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "wire/Call.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

using namespace wire;

namespace {
DataPacket sample() {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4},
                {"NRDIASAVISO", FieldType::Float, 0},
                {"DTHRULTIMACONSULTA", FieldType::DateTime, 0}};
    // The sum 0.1 + 0.2 is not the double nearest 0.3, so it survives only if every significant
    // digit is written. The second row has an empty text where the third has a null.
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
    // Equality of the packets covers these already; spelled out, they show which distinction
    // broke.
    EXPECT_TRUE(std::holds_alternative<std::string>(back.rows[1][0]));
    EXPECT_TRUE(isNull(back.rows[2][0]));
    EXPECT_EQ(std::get<double>(back.rows[0][1]), 0.1 + 0.2);
}

TEST(PacketCodec, RefusesMalformedInputWithAClearMessage) {
    // A text to decode and a fragment its refusal must contain.
    struct Case {
        const char* json;
        const char* message;
    };
    // The plain reader turns each of these down without a message, so the wording comes from the
    // DOM decoder that reads the text again. Rows are counted from 1 in messages, and the names A
    // and a clash because letter case is ignored.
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
            // Reached only when nothing was thrown; without it an accepted text would pass
            // unnoticed.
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
    // The fields are replaced together with the rows, so that the text stands in a text column and
    // its bytes are the only reason to refuse.
    p.fields = {{"T", FieldType::String, 10}};
    // E7 opens a three-byte sequence, but E3 is not a continuation byte.
    p.rows = {{std::string("A\xE7\xE3o")}};  // Latin-1 bytes
    EXPECT_THROW(encodePacket(p), WireError);
}

TEST(DeltaCodec, RoundTripsEachKindOfChange) {
    Delta d;
    d.fields = {{"K", FieldType::String, 4}, {"V", FieldType::String, 10}, {"N", FieldType::Float, 0}};
    // An inserted row has no original values, and its current ones cover every field.
    d.rows.push_back({RowStatus::Inserted, {}, {Value{std::string("1")}, Value{Null{}}, Value{2.5}}});
    // In a modified row nullopt means unchanged and Null means set to null: here K stays "2", V
    // goes from "old" to null and N from 1 to 3.
    d.rows.push_back(
        {RowStatus::Modified, {std::string("2"), std::string("old"), 1.0}, {std::nullopt, Value{Null{}}, Value{3.0}}});
    d.rows.push_back({RowStatus::Deleted, {std::string("3"), Null{}, Null{}}, {}});
    EXPECT_EQ(decodeDelta(encodeDelta(d)), d);
}

TEST(DeltaCodec, RefusesUnknownStatusAndUnknownField) {
    // A fragment without braces, so each case below can add its own rows to it.
    const char* fields = R"("fields":[{"name":"K","type":"string","size":4}])";
    EXPECT_THROW(decodeDelta(std::string("{") + fields + R"(,"rows":[{"status":"merged","values":["1"]}]})"),
                 WireError);
    // The change names X, while the only field is K.
    EXPECT_THROW(decodeDelta(std::string("{") + fields +
                             R"(,"rows":[{"status":"modified","original":["1"],"changes":{"X":"2"}}]})"),
                 WireError);
}

namespace {
// Gives balanced brackets: 3 levels make [[[]]].
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Returns the message of a WireError, or a word no expected message contains, so an acceptance
// fails the comparison readably. Other exceptions pass through and fail the test.
std::string refusal(const std::function<void()>& decode) {
    try {
        decode();
    } catch (const WireError& e) {
        return e.what();
    }
    return "accepted";
}
}  // namespace

// Input of 100,000 levels or characters must give a short, specific message. The request at the
// end shows the room left: from its outer object to the changes it nests 7 levels, against a bound
// of 16.
TEST(Decoding, RefusesDeepNestingAndQuotesOnlyShortExcerpts) {
    const std::string deep = nested(100'000);
    // The quotes are part of the text, so it is spliced in as a complete JSON string, as a value
    // or as a member name.
    const std::string longText = "\"" + std::string(100'000, 'x') + "\"";
    struct Case {
        const char* what;
        std::function<void()> decode;
        const char* message;
    };
    // The lambdas hold deep and longText by reference, so both must outlive this table.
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
        // Keeps a refusal from repeating the input at length; the excerpts quoted stop at 40
        // characters and an ellipsis.
        EXPECT_LT(message.size(), 200u) << c.what;
    }
    // What a packet, change set or call really nests is well within the bound.
    EXPECT_NO_THROW(decodeRequest(R"({"method":"X","args":[{"delta":{"fields":[{"name":"A","type":"float"}],)"
                                  R"("rows":[{"status":"modified","original":[1],"changes":{"a":2}}]}}]})"));
}

// Comparing every name with all earlier ones would take about five billion comparisons at this
// size, so a slow lookup shows as a test that hardly ends, though no time is asserted.
TEST(Decoding, FindsARepeatedNameAmongAHundredThousandFields) {
    std::string fields;
    // Each definition ends in a comma. The distinct list drops the last one, while the list with a
    // repeat keeps it to append one more definition.
    for (int i = 0; i < 100'000; ++i) fields += R"({"name":"F)" + std::to_string(i) + R"(","type":"float"},)";
    // Ends inside the open rows array, so that each use adds its rows and the closing brackets.
    const std::string distinct = "{\"fields\":[" + fields.substr(0, fields.size() - 1) + "],\"rows\":[";
    EXPECT_EQ(decodePacket(distinct + "]}").fields.size(), 100'000u);
    // The added f0 clashes with F0, and the message quotes the name as written the second time.
    EXPECT_EQ(refusal([&] { decodeDelta("{\"fields\":[" + fields + R"({"name":"f0","type":"float"}],"rows":[]})"); }),
              "field f0 is defined twice");
    // Changes name their fields in any letter case.
    std::string original;
    // A modified row needs an original value for each field, hence 100,000 ones.
    for (int i = 0; i < 100'000; ++i) original += i ? ",1" : "1";
    const Delta d = decodeDelta(distinct + R"({"status":"modified","original":[)" + original +
                                R"(],"changes":{"f99999":2,"F5":null}}]})");
    ASSERT_EQ(d.rows.size(), 1u);
    // f99999 finds F99999 at index 99,999. F5 is set to null, which must stay apart from F0, which
    // no change names and which therefore holds nullopt.
    EXPECT_EQ(d.rows[0].current[99'999], std::optional<Value>(2.0));
    EXPECT_EQ(d.rows[0].current[5], std::optional<Value>(Null{}));
    EXPECT_EQ(d.rows[0].current[0], std::nullopt);
}

namespace {
// What decoding a reply gives, as text: the reply encoded again (with the rows its sink was told
// for a result packet read into one), or the refusal's message.
std::string replyOutcome(const std::string& text, bool intoSink) {
    try {
        // Collects what the sink is told. Its fields call clears earlier rows, so a packet told
        // again from the start, after a plain read that gave up midway, leaves no duplicates.
        PacketBuilder rows;
        CallReply reply = intoSink ? decodeReply(text, rows) : decodeReply(text);
        if (auto* packet = std::get_if<DataPacket>(&reply.result); packet && intoSink) {
            // With a sink the reply must keep the packet's fields but none of its rows. The
            // sentence returned here matches no outcome of the other way, so the comparison in the
            // test fails.
            if (!packet->rows.empty() || packet->fields != rows.packet.fields) return "the reply kept its rows";
            *packet = rows.packet;
        }
        // Encoding stands inside the try as well, so a WireError from it also becomes part of the
        // outcome.
        return encodeReply(reply);
    } catch (const WireError& e) {
        return std::string("refused: ") + e.what();
    }
}

// What decoding a packet gives, as text: its encoding, or the refusal's message.
std::string outcome(const std::function<DataPacket()>& decode) {
    try {
        return encodePacket(decode());
    } catch (const WireError& e) {
        return std::string("refused: ") + e.what();
    }
}
}  // namespace

// Packets are read by one reader, the same packet inside a reply by another: both must agree on
// every text, plain or odd, accepted or refused.
TEST(Decoding, APacketAloneDecodesAsTheSamePacketInsideAReply) {
    // The fields shared by most cases: a text of at most 3, a number and a date-time.
    const std::string fields = R"("fields":[{"name":"T","type":"string","size":3},{"name":"N","type":"float"},)"
                               R"({"name":"D","type":"datetime"}])";
    // With 26 digits it is past any 64-bit integer, which has at most 20.
    const std::string longInteger = "1" + std::string(25, '0');
    // The first group probes limits: 9007199254740993 is 2^53 + 1, which no double holds exactly,
    // the ends of the signed and unsigned 64-bit ranges follow, and "ção" is 3 characters in 5
    // bytes against a size of 3. Then come shapes the plain reader leaves to the DOM decoder, such
    // as rows before fields, an extra member or a repeated one. Escaped member names are not among
    // them, as it compares keys after unescaping.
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
        // The packet is spliced in as text, so its blanks, escapes and errors reach the reply's
        // decoder unchanged.
        const std::string reply = R"({"result":{"packet":)" + packet + R"(},"vars":[]})";
        std::string inReply = outcome([&] { return std::get<DataPacket>(decodeReply(reply).result); });
        // Inside a reply the refusal also says where it happened. After the 9 characters of
        // "refused: " this removes the 8 of "result: ", so the messages can be compared.
        if (inReply.starts_with("refused: result: ")) inReply.erase(9, 8);
        EXPECT_EQ(alone, inReply) << packet;
        // The same reply is also decoded with and without a sink, which takes each odd packet
        // through that way too.
        EXPECT_EQ(replyOutcome(reply, true), replyOutcome(reply, false)) << packet;
    }
}

// A reply's packet read into a sink is read by one reader, the reply itself by another: both must
// agree on every reply, whatever else it carries.
TEST(Decoding, AReplyReadIntoASinkDecodesAsTheReplyItself) {
    // Takes the place of every @ in the replies below.
    const std::string packet = R"({"fields":[{"name":"T","type":"string","size":3}],"rows":[["abc"],[null]]})";
    // Vars other than texts and nulls, such as 1.5, make the plain reader give up after the sink
    // has been told the whole packet. Members before or after the result, repeats, an error beside
    // a result, trailing text and 20 nested arrays, past the bound of 16, test the same fallback
    // from other sides.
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
    // A copy of each reply, since the placeholders are replaced in place.
    for (std::string reply : replies) {
        // The search starts from the beginning each time and still ends, because the packet put in
        // contains no @ itself.
        for (auto at = reply.find('@'); at != std::string::npos; at = reply.find('@')) reply.replace(at, 1, packet);
        EXPECT_EQ(replyOutcome(reply, true), replyOutcome(reply, false)) << reply;
    }
}
