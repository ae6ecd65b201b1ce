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

TEST(CallCodec, RefusesMalformedRequests) {
    for (const char* text : {"", "[]", R"({"args":[]})", R"({"method":"","args":[]})", R"({"method":"X","args":{}})",
                             R"({"method":"X","args":[[1]]})", R"({"method":"X","extra":1})"})
        EXPECT_THROW(decodeRequest(text), WireError) << text;
}
