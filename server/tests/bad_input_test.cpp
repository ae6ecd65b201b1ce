// Bad input gets a clear failure and changes nothing.

#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>

#include "support/Deltas.h"
#include "support/ServerTest.h"
#include "wire/Json.h"

namespace server {
namespace {

using nlohmann::json;
using testing::ServerTest;

constexpr const char* token = "t0k3n-de-teste-9f2c";

// Starts the server with a token and a small body limit, and keeps its log lines so that a test
// can search them.
class BadInput : public ServerTest {
protected:
    void configure(app::Config& config) override {
        config.token = token;
        // 65536 bytes, the number the refusal has to name; the oversized case passes it with
        // 70,000 characters in one argument.
        config.http.bodyLimit = std::size_t{64} * 1024;
        // The callback may run on the server's threads, so it takes the same lock a test must hold
        // while it reads the lines.
        config.log = [this](const app::LogRecord& record) {
            std::lock_guard lock(logMutex);
            log.push_back(app::logText(record));
        };
    }

    // A valid request that would change the control record of 0001.
    json validSave() {
        // Fields and original values come from the server's own packet, so the request is accepted
        // as it stands. Each bad case spoils one thing in a copy, and the refusal can then have no
        // other cause.
        const auto loaded = packet("GetControle", {"0001"});
        const wire::Delta delta{loaded.fields,
                                {testing::modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", "N"}})}};
        return json::parse(wire::encodeRequest({"SetControle", {delta, ""}}));
    }

    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_P(BadInput, IsAnsweredWithItsReasonAndStoresNothing) {
    const auto before = packet("GetControle", {"0001"});
    json unknownField = validSave();
    // SQL in place of a field name has to be refused as an unknown name, quoted whole in the
    // answer, before it can become part of a statement.
    unknownField["args"][0]["delta"]["fields"][13]["name"] = "IDUTSEGLIBANA = 'N' --";
    json badRow = validSave();
    // Drops the first original value, which leaves 26 for the 27 fields.
    badRow["args"][0]["delta"]["rows"][0]["original"].erase(0);
    json tooLong = validSave();
    // The change set claims a size of 5, which the three characters of SSS would fit. The refusal
    // must come from the column's own size of 1, not from what the caller says.
    tooLong["args"][0]["delta"]["fields"][12]["size"] = 5;
    tooLong["args"][0]["delta"]["rows"][0]["changes"]["IDAUDITANA"] = "SSS";
    json unknownNull = validSave();
    unknownNull["args"][1] = "IDAUDITANA|NMFILIAL|";
    // One field changed twice, its name in two letter cases (JSON objects built here cannot repeat a key).
    std::string changedTwice = validSave().dump();
    const std::string change = R"("changes":{"IDAUDITANA":"N")";
    // The search text has to match the compact form dump() writes, without spaces. If it is not
    // found, replace() throws and the test fails instead of sending an unspoilt request.
    changedTwice.replace(changedTwice.find(change), change.size(), change + R"(,"idauditana":"S")");
    json textForChangeSet = validSave();
    textForChangeSet["args"][0] = "IDAUDITANA=N";
    // Row numbers of operation types are whole numbers that fit the column, also where they find a row.
    const auto operationTypes = packet("GetTipoOperAna", {"0001", "T"});
    // 1e19 has no fraction but lies above the largest signed 64-bit integer, about 9.22e18, so it
    // is the range that must be refused here.
    const std::string hugeNumber = wire::encodeRequest(
        {"SetTipoOperAna",
         {wire::Delta{operationTypes.fields, {testing::inserted({"0001", "02", wire::Null{}, 1e19, "E"})}}}});
    wire::Row fractionKey = operationTypes.rows.at(1);  // NRSEQTPOPANA 2
    // Cut to a whole number, 2.5 would become 2, the key of the row just read, and the delete
    // would hit a real row.
    fractionKey[3] = 2.5;
    const std::string fractionOriginal =
        wire::encodeRequest({"SetTipoOperAna", {wire::Delta{operationTypes.fields, {testing::deleted(fractionKey)}}}});

    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
        // A part of the expected error, searched for within the reply's text.
        const char* message;
    };
    const std::string module = std::string("/") + testing::paramCQ;
    const std::vector<Case> cases = {
        {"malformed JSON", module, R"({"method": "GetControle", "args": ["0001")", 400, "malformed JSON"},
        {"not an object", module, "[1, 2]", 400, "not a JSON object"},
        {"no method", module, R"({"args": []})", 400, "names no method"},
        {"unknown module", "/ZTA09999.rdmNada", R"({"method": "GetControle", "args": ["0001"]})", 404, "no module"},
        {"unknown method", module, R"({"method": "DropTables", "args": []})", 404, "has no method DropTables"},
        {"too few arguments", module, R"({"method": "GetControle", "args": []})", 400,
         "takes 1 argument, the call gave 0"},
        {"wrong kind of argument", module, R"({"method": "GetControle", "args": [1]})", 400, "must be a text"},
        {"repeated method", module, R"({"method": "GetControle", "method": "DropTables", "args": ["0001"]})", 400,
         R"(the key "method" is repeated)"},
        {"field changed twice", module, changedTwice, 400, R"(change 1: the key "idauditana" is repeated)"},
        {"text for a change set", module, textForChangeSet.dump(), 400, "must be a change set"},
        {"change set that does not decode", module, badRow.dump(), 400, "change 1 original has 26 values, expected 27"},
        {"field the mapping does not know", module, unknownField.dump(), 400, "unknown field IDUTSEGLIBANA = 'N' --"},
        {"text longer than its column", module, tooLong.dump(), 400, "IDAUDITANA holds more than 1 characters"},
        {"null-field list naming no field", module, unknownNull.dump(), 400, "names NMFILIAL"},
        {"whole number beyond its column", module, hugeNumber, 400, "NRSEQTPOPANA must be a whole number"},
        {"fraction where a row number is original", module, fractionOriginal, 400,
         "NRSEQTPOPANA must be a whole number"},
        {"body over the size limit", module,
         R"({"method": "GetControle", "args": [")" + std::string(70'000, 'x') + "\"]}", 413, "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        auto result = client->post(c.path, c.body);
        // Stops at a call that got no answer at all, since the result is dereferenced next.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
        EXPECT_NE(wire::decodeReply(result->body).error.find(c.message), std::string::npos)
            << c.what << ": " << result->body;
    }
    // Compared once after all the cases: a single refused request that stored something would show
    // in one of the two packets or as a row of the audit table.
    EXPECT_EQ(packet("GetControle", {"0001"}), before);
    EXPECT_EQ(packet("GetTipoOperAna", {"0001", "T"}), operationTypes);
    EXPECT_EQ(query("SELECT COUNT(*) FROM AUDITORIA"), (std::vector<std::vector<std::string>>{{"0"}}));
}

TEST_P(BadInput, CallsNeedTheTokenWhichIsNeverLogged) {
    const std::string save = validSave().dump();
    testing::Client anonymous(server->port());
    // The right token with one character more, so a comparison that stops at the right token's
    // length would let it in.
    testing::Client guessing(server->port(), std::string(token) + "x");
    for (auto* c : {&anonymous, &guessing}) {
        auto result = c->post(std::string("/") + testing::paramCQ, save);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401);
        EXPECT_NE(result->body.find("missing or wrong access token"), std::string::npos);
    }
    // The field still holds S after both refusals. The same body then succeeds with the fixture's
    // own client, which shows that the token alone made the difference.
    EXPECT_EQ(packet("GetControle", {"0001"}).rows[0][12], wire::Value("S"));
    EXPECT_EQ(client->post(std::string("/") + testing::paramCQ, save)->status, 200);

    // A plain HTTP client that sends no token: the health check answers without one.
    httplib::Client health("127.0.0.1", server->port());
    auto ok = health.Get("/health");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"status":"ok"})");

    std::lock_guard lock(logMutex);
    // An empty log would pass the search below, so lines must be there first. The search covers
    // the wrong token too, because it contains the right one.
    EXPECT_GE(log.size(), 4u);
    for (const auto& line : log) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

ZTA_ON_EACH_DATABASE(BadInput);

}  // namespace
}  // namespace server
