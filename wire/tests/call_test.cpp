/*
 * Checks the codec for calls by encoding requests and replies and decoding them again, and by
 * feeding it malformed requests. A second group encodes the same reply twice, with and without a
 * PacketFields prepared from a field list, and demands identical text or an identical refusal. The
 * encoding without known fields serves as the reference, so these tests hold the two ways together
 * rather than fixing the exact output.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "wire/Call.h"

using namespace wire;

TEST(CallCodec, RequestCarriesTextsPacketsAndChangeSets) {
    Delta d;
    d.fields = {{"CDFILIAL", FieldType::String, 4}};
    // A deleted row carries its original values and no current ones.
    d.rows.push_back({RowStatus::Deleted, {std::string("0001")}, {}});
    const CallRequest back = decodeRequest(encodeRequest({"SetControle", {d, std::string("CDQUIMICO|")}}));
    EXPECT_EQ(back.method, "SetControle");
    // An assertion that stops the test, since the lines below index into args.
    ASSERT_EQ(back.args.size(), 2u);
    EXPECT_EQ(std::get<Delta>(back.args[0]), d);
    EXPECT_EQ(std::get<std::string>(back.args[1]), "CDQUIMICO|");
}

TEST(CallCodec, ReplyCarriesResultAndVarsOrAFailure) {
    CallReply ok;
    ok.result = std::string("0012");
    ok.vars = {std::string("0001")};
    const CallReply back = decodeReply(encodeReply(ok));
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(argumentText(back.result), "0012");
    EXPECT_EQ(std::get<std::string>(back.vars[0]), "0001");

    const CallReply failed = decodeReply(encodeReply(CallReply::failure("Registro alterado por outro usuário.")));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.error, "Registro alterado por outro usuário.");

    // A database's message in another encoding still reaches the user, its odd bytes replaced.
    const CallReply latin1 = decodeReply(encodeReply(CallReply::failure("Tabela n\xE3o encontrada")));
    // The single byte E3 comes back as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(latin1.error, "Tabela n\xEF\xBF\xBDo encontrada");
}

TEST(CallCodec, ReplyWithKnownFieldsIsTheSameText) {
    const std::vector<FieldDef> fields = {{"CDFILIAL", FieldType::String, 4},
                                          {"NRDIASAVISO", FieldType::Float, 0},
                                          {"DTULTEXEC", FieldType::DateTime, 0},
                                          {"DS\"EMAIL\\", FieldType::String, 40}};
    const PacketFields known(fields);
    // The values need care when written: quotes, a backslash, a line feed and a two-byte character
    // in a text, a fraction with no exact binary form, and a number large enough for an exponent.
    DataPacket packet{
        fields,
        {{std::string("0001"), 0.1, DateTime::fromParts(2026, 12, 18, 6, 0, 0, 0), std::string("a\"b\\c\n\xC3\xA9")},
         {Null{}, 1e21, Null{}, Null{}}}};
    DataPacket other = packet;
    // One differing size makes these fields unlike the known ones, yet the reply must still come
    // out with its own definitions.
    other.fields[0].size = 5;
    DataPacket empty{fields, {}};
    // In order: matching fields, the same without rows, differing fields, a text result, and a
    // failure whose message is not UTF-8. Every one also gets vars, the failure included.
    const std::vector<CallReply> replies = [&] {
        std::vector<CallReply> r(5);
        r[0].result = packet;
        r[1].result = empty;
        r[2].result = other;
        r[3].result = std::string("0001");
        r[4] = CallReply::failure("Filial n\xE3o encontrada");
        for (auto& reply : r) reply.vars = {std::string("0001"), Null{}};
        return r;
    }();
    for (std::size_t i = 0; i < replies.size(); ++i)
        EXPECT_EQ(encodeReply(replies[i], known), encodeReply(replies[i])) << "reply " << i;

    // Unlike a failure's message, whose odd bytes are replaced, a packet's text with such bytes is
    // refused.
    DataPacket badText{fields, {{std::string("\xFF"), Null{}, Null{}, Null{}}}};
    CallReply bad;
    bad.result = badText;
    EXPECT_THROW(encodeReply(bad, known), WireError);
}

// The rows of a reply with known fields are written directly: each text and number as the JSON
// library writes it, and the same refusal for a text that is not UTF-8.
TEST(CallCodec, ReplyWithKnownFieldsWritesTextsAndNumbersAsTheJsonLibrary) {
    // Size 0 does not matter here, as these replies are encoded and never decoded.
    const std::vector<FieldDef> fields = {{"T", FieldType::String, 0}, {"N", FieldType::Float, 0}};
    const PacketFields known(fields);
    const auto reply = [&](Value text, Value number) {
        CallReply r;
        r.result = DataPacket{fields, {{std::move(text), std::move(number)}}};
        return r;
    };
    // Control characters with and without a short escape, then characters of three and four bytes
    // up to U+10FFFF. The explicit length keeps the NUL inside the third text, and 11 also takes
    // in the literal's closing NUL.
    const std::vector<std::string> texts = {"\x01\x1f\b\f\r\t\x7f",
                                            "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF",
                                            std::string("nul\0inside", 11), ""};
    const std::vector<double> numbers = {30.0, -0.0, 1e-7, 123456789012345678.0, 5e-324, -1.7976931348623157e308, 2.5};
    for (std::size_t i = 0; i < std::max(texts.size(), numbers.size()); ++i) {
        // The shorter list wraps round: with 4 texts and 7 numbers, case 5 pairs text 1 with
        // number 5.
        const CallReply r = reply(texts[i % texts.size()], numbers[i % numbers.size()]);
        EXPECT_EQ(encodeReply(r, known), encodeReply(r)) << "case " << i;
    }
    // Overlong, a surrogate, past U+10FFFF, a lone continuation, cut short.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "a\x80", "\xE2\x82"}) {
        const CallReply r = reply(std::string(bad), Null{});
        // Both stay empty unless a refusal fills them, so the check for a non-empty message below
        // keeps two acceptances from passing as agreement.
        std::string viaLibrary, direct;
        try {
            encodeReply(r);
        } catch (const WireError& e) {
            viaLibrary = e.what();
        }
        try {
            encodeReply(r, known);
        } catch (const WireError& e) {
            direct = e.what();
        }
        EXPECT_FALSE(viaLibrary.empty()) << bad;
        EXPECT_EQ(direct, viaLibrary) << bad;
    }
}

// Covers an empty text, a request that is not an object, a missing and an empty method, args that
// are not an array, an array as an argument, and an unknown member.
TEST(CallCodec, RefusesMalformedRequests) {
    for (const char* text : {"", "[]", R"({"args":[]})", R"({"method":"","args":[]})", R"({"method":"X","args":{}})",
                             R"({"method":"X","args":[[1]]})", R"({"method":"X","extra":1})"})
        EXPECT_THROW(decodeRequest(text), WireError) << text;
}
