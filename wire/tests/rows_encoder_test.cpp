#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RowsEncoder.h"
#include "wire/Json.h"

using namespace wire;

namespace {

// The text an encoder writes after a prefix, or its refusal.
std::string written(const RowsEncoder& encoder, const DataPacket& packet) {
    std::string out = "prefix";
    try {
        encoder.append(out, packet);
        return out;
    } catch (const WireError& e) {
        return std::string("refused: ") + e.what();
    }
}

const std::vector<FieldDef> everyType = {{"T", FieldType::String, 0},
                                         {"N", FieldType::Float, 0},
                                         {"D", FieldType::DateTime, 0},
                                         {"S", FieldType::String, 3}};

DataPacket rows(std::vector<Row> values) { return {everyType, std::move(values)}; }

Row texts(std::string text) { return {std::move(text), Null{}, Null{}, Null{}}; }
Row number(double n) { return {Null{}, n, Null{}, Null{}}; }
Row dateTime(DateTime t) { return {Null{}, Null{}, t, Null{}}; }

}  // namespace

// Both encoders write the same bytes for every packet, and refuse the same packets with the same
// message; what they write decodes back to the packet.
TEST(RowsEncoders, WriteTheSameTextAndRefuseAlike) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        DataPacket packet;
        bool refused;
    };
    const Case cases[] = {
        {"no rows", rows({}), false},
        {"no fields", {{}, {{}, {}}}, false},
        {"every type and nulls",
         rows({{std::string("abc"), 2.5, DateTime::fromParts(2026, 12, 18, 9, 48, 45, 7), std::string("ção")},
               {Null{}, Null{}, Null{}, Null{}},
               {std::string(), 0.0, DateTime{}, std::string()}}),
         false},
        {"escaped and control characters",
         rows({texts("\"\\/\b\f\n\r\t"), texts("\x01\x1f\x7f"), texts(std::string("nul\0in", 6))}), false},
        {"text beyond ASCII", rows({texts("\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF")}), false},
        {"big, small and odd numbers",
         rows({number(1e308), number(-1.7976931348623157e308), number(5e-324), number(9007199254740993.0), number(1e21),
               number(123456789012345678.0), number(-0.0), number(0.1), number(30.0), number(1e-7)}),
         false},
        {"date-times far apart",
         rows({dateTime(DateTime::fromParts(1, 1, 1)), dateTime(DateTime::fromParts(9999, 12, 31, 23, 59, 59, 999)),
               dateTime(DateTime{-1})}),
         false},
        {"a row too short", rows({{std::string("a"), 1.0, Null{}}}), true},
        {"a row too long", rows({texts("a"), {Null{}, Null{}, Null{}, Null{}, Null{}}}), true},
        {"a text in a number's field", rows({{Null{}, std::string("1"), Null{}, Null{}}}), true},
        {"a number in a date-time's field", rows({{Null{}, Null{}, 1.5, Null{}}}), true},
        {"a date-time in a text's field", rows({{DateTime{}, Null{}, Null{}, Null{}}}), true},
        {"infinity", rows({number(inf)}), true},
        {"not a number", rows({number(std::nan(""))}), true},
        {"a text that is not UTF-8", rows({texts("ok"), texts("a\x80")}), true},
        {"a surrogate", rows({texts("\xED\xA0\x80")}), true},
    };
    for (const Case& c : cases) {
        const std::string plain = written(libraryRowsEncoder(), c.packet);
        EXPECT_EQ(written(directRowsEncoder(), c.packet), plain) << c.name;
        EXPECT_EQ(plain.starts_with("refused: "), c.refused) << c.name << ": " << plain;
        if (c.refused) continue;
        const std::string fields = dumpJson(toJson(c.packet).at("fields"));
        const DataPacket back = decodePacket(R"({"fields":)" + fields + R"(,"rows":)" + plain.substr(6) + "}");
        EXPECT_EQ(back, c.packet) << c.name;
    }
}
