// Bodies built to exhaust the server: each is refused with its reason, and the server goes on serving.

#include <gtest/gtest.h>

#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using testing::ServerTest;

class HostileInput : public ServerTest {};

// Balanced brackets, "[[]]" for 2 levels, so the text is well-formed JSON and can be refused for
// its depth but not for its syntax.
std::string nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_P(HostileInput, DeepNestingAndManyFieldsAreRefusedWithTheirReason) {
    const auto before = packet("GetControle", {"0001"});
    const std::string deep = nested(100'000);
    std::string manyFields;
    // Names F0 to F99999, each entry ending in a comma so that the case can add the last one. That
    // one is f0, which repeats F0 in another letter case. Comparing each name with all those
    // before it would take about 5 billion comparisons.
    for (int i = 0; i < 100'000; ++i) manyFields += R"({"name":"F)" + std::to_string(i) + R"(","type":"float"},)";
    struct Case {
        const char* what;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"nested type of a packet's field",
         R"({"method":"GetControle","args":[{"packet":{"fields":[{"name":"A","type":)" + deep + "}],\"rows\":[]}}]}",
         "nests deeper than 16 levels"},
        {"nested type of a change set's field",
         R"({"method":"SetControle","args":[{"delta":{"fields":[{"name":"A","type":)" + deep +
             "}],\"rows\":[]}},\"\"]}",
         "nests deeper than 16 levels"},
        {"nested status of a change",
         R"({"method":"SetControle","args":[{"delta":{"fields":[{"name":"A","type":"float"}],"rows":[{"status":)" +
             deep + "}]}},\"\"]}",
         "nests deeper than 16 levels"},
        {"a hundred thousand fields, the last repeating the first",
         R"({"method":"SetControle","args":[{"delta":{"fields":[)" + manyFields +
             R"({"name":"f0","type":"float"}],"rows":[]}},""]})",
         "argument 1: field f0 is defined twice"},
    };
    for (const auto& c : cases) {
        auto result = client->post(std::string("/") + testing::paramCQ, c.body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 400) << c.what;
        // The failure text shows 200 characters of the body at most, in case an answer repeats the
        // huge input.
        EXPECT_NE(wire::decodeReply(result->body).error.find(c.message), std::string::npos)
            << c.what << ": " << result->body.substr(0, 200);
    }
    // Also shows that the server still answers after the four bodies.
    EXPECT_EQ(packet("GetControle", {"0001"}), before);
}

ZTA_ON_EACH_DATABASE(HostileInput);

// The executable, so that its real log is read: a method name of any length is quoted by its first
// 40 characters, in the answer and in the log line alike.
TEST(HostileName, AnUnknownMethodIsQuotedShortInTheAnswerAndTheLog) {
    testing::TestDatabase database(db::Kind::SQLite);
    testing::ServerProcess process({"--database", database.connection()}, database.folder() / "server.log");
    // 1,048,580 characters: the four of "Drop" and 2 to the power of 20 more.
    const std::string name = "Drop" + std::string(1 << 20, 'x');
    // "Drop" and 36 of the x's, then the ellipsis that marks the cut.
    const std::string quoted = name.substr(0, 40) + "\u2026";
    auto result = testing::Client(process.port())
                      .post(std::string("/") + testing::paramCQ, R"({"method":")" + name + R"(","args":[]})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    // Checked before the texts are compared, so that a name echoed whole stops the test here
    // instead of filling its output with a megabyte.
    ASSERT_LT(result->body.size(), 1000u) << result->body.substr(0, 300);
    EXPECT_EQ(wire::decodeReply(result->body).error,
              std::string("the module ") + testing::paramCQ + " has no method " + quoted);
    // The server is stopped before its log is read, so the call's line has been written by then.
    EXPECT_EQ(process.stop(), 0);
    const std::string log = process.log();
    ASSERT_LT(log.size(), 1000u) << log.substr(0, 300);
    // The spaces on both sides make sure the log holds exactly the shortened name between the path
    // and the status.
    EXPECT_NE(log.find(" " + quoted + " 404 "), std::string::npos) << log.substr(0, 300);
}

}  // namespace
}  // namespace server
