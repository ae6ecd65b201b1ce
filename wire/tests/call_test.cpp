#include <gtest/gtest.h>

#include "wire/Call.h"

using namespace wire;

TEST(CallCodec, RequestCarriesTextsPacketsAndChangeSets) {
    Delta d;
    d.fields = {{"CDFILIAL", FieldType::String, 4}};
    d.rows.push_back({RowStatus::Deleted, {std::string("0001")}, {}});
    const CallRequest back = decodeRequest(encodeRequest({"SetControle", {d, std::string("CDQUIMICO|")}}));
    EXPECT_EQ(back.method, "SetControle");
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
    EXPECT_EQ(latin1.error, "Tabela n\xEF\xBF\xBDo encontrada");
}

TEST(CallCodec, ReplyWithKnownFieldsIsTheSameText) {
    const std::vector<FieldDef> fields = {{"CDFILIAL", FieldType::String, 4}, {"NRDIASAVISO", FieldType::Float, 0},
                                          {"DTULTEXEC", FieldType::DateTime, 0}, {"DS\"EMAIL\\", FieldType::String, 40}};
    const PacketFields known(fields);
    DataPacket packet{fields, {{std::string("0001"), 0.1, DateTime::fromParts(2026, 12, 18, 6, 0, 0, 0), std::string("a\"b\\c\n\xC3\xA9")},
                               {Null{}, 1e21, Null{}, Null{}}}};
    DataPacket other = packet;
    other.fields[0].size = 5;
    DataPacket empty{fields, {}};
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
    for (std::size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(encodeReply(replies[i], known), encodeReply(replies[i])) << "reply " << i;

    DataPacket badText{fields, {{std::string("\xFF"), Null{}, Null{}, Null{}}}};
    CallReply bad;
    bad.result = badText;
    EXPECT_THROW(encodeReply(bad, known), WireError);
}

TEST(CallCodec, RefusesMalformedRequests) {
    for (const char* text : {"", "[]", R"({"args":[]})", R"({"method":"","args":[]})", R"({"method":"X","args":{}})",
                             R"({"method":"X","args":[[1]]})", R"({"method":"X","extra":1})"})
        EXPECT_THROW(decodeRequest(text), WireError) << text;
}
