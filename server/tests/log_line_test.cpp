// Log records rendered as text lines for people and as JSON objects a log collector reads, whatever
// the message or the caller's input holds.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/LogLine.h"
#include "app/Users.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using app::CallFacts;
using app::LogFormat;
using app::LogLevel;
using app::LogRecord;
using nlohmann::json;

TEST(LogLine, RecordsRenderAsTextAndAsOneJsonObjectWithTheirFacts) {
    // 2026-12-18 20:42:02.123 UTC
    const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'797'626'522'123));
    // The duration has three decimals to show the difference: the text line rounds it to 3.10 ms,
    // the JSON object keeps 3.104.
    const CallFacts save{"127.0.0.1:50412", "maria", "POST", "/ZTA07300.rdmParamCQ", "SetControle", 200, 3.104};
    // One record with both of its renderings; the JSON side is compared as a parsed object.
    struct Case {
        LogRecord record;
        std::string text;
        json fields;  // besides time
    };
    // Text lines escape control characters, backslashes and bytes that are not UTF-8, so a line
    // break in a path cannot start a forged line, while valid UTF-8 such as "São" stays readable.
    // In JSON the parsed text equals the original, except that a byte that is not UTF-8 becomes
    // U+FFFD, the bytes EF BF BD.
    const std::vector<Case> cases = {
        {{LogLevel::Info, save, ""},
         "127.0.0.1:50412 maria POST /ZTA07300.rdmParamCQ SetControle 200 3.10 ms",
         {{"level", "info"},
          {"client", "127.0.0.1:50412"},
          {"user", "maria"},
          {"http_method", "POST"},
          {"path", "/ZTA07300.rdmParamCQ"},
          {"module", "ZTA07300.rdmParamCQ"},
          {"method", "SetControle"},
          {"status", 200},
          {"duration_ms", 3.104}}},
        {{LogLevel::Error, CallFacts{"[::1]:4000", "joao", "POST", "/ZTA07300.rdmParamCQ", "GetControle", 500, 12.0},
          "database is locked"},
         "[::1]:4000 joao POST /ZTA07300.rdmParamCQ GetControle 500 12.00 ms: database is locked",
         {{"level", "error"},
          {"client", "[::1]:4000"},
          {"user", "joao"},
          {"http_method", "POST"},
          {"path", "/ZTA07300.rdmParamCQ"},
          {"module", "ZTA07300.rdmParamCQ"},
          {"method", "GetControle"},
          {"status", 500},
          {"duration_ms", 12.0},
          {"message", "database is locked"}}},
        // Refused before reaching a module: no module nor method; the caller's path kept as sent.
        {{LogLevel::Info, CallFacts{"10.0.0.7:1", "-", "GET", "/x\n2026-12-18 forged\x1b[2J\xff", "", 404, 0.5}, ""},
         "10.0.0.7:1 - GET /x\\n2026-12-18 forged\\x1b[2J\\xff 404 0.50 ms",
         {{"level", "info"},
          {"client", "10.0.0.7:1"},
          {"user", "-"},
          {"http_method", "GET"},
          {"path", "/x\n2026-12-18 forged\x1b[2J\xEF\xBF\xBD"},
          {"status", 404},
          {"duration_ms", 0.5}}},
        {{LogLevel::Info, std::nullopt, "Matriz - São Paulo \"quoted\" \\ tab\t"},
         "Matriz - São Paulo \"quoted\" \\\\ tab\\t",
         {{"level", "info"}, {"message", "Matriz - São Paulo \"quoted\" \\ tab\t"}}},
        {{LogLevel::Error, std::nullopt, "expiry warnings: not UTF-8 \xff"},
         "expiry warnings: not UTF-8 \\xff",
         {{"level", "error"}, {"message", "expiry warnings: not UTF-8 \xEF\xBF\xBD"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::logText(c.record), c.text);
        const std::string text = app::logLine(LogFormat::Text, when, c.record);
        // The time takes 19 characters and depends on the machine's time zone, so it is skipped
        // and not compared.
        EXPECT_EQ(text.substr(19), " " + c.text) << "local time first, as 2026-12-18 20:42:02";

        const std::string line = app::logLine(LogFormat::Json, when, c.record);
        // One record has a line break in its path; written raw, it would split the object over two
        // lines.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        json expected = c.fields;
        // Added here because all the cases share one moment. It is in UTC and keeps the
        // milliseconds, unlike the text form.
        expected["time"] = "2026-12-18T20:42:02.123Z";
        // Comparing whole objects also catches a key too many, such as a module on the call that
        // never reached one.
        EXPECT_EQ(json::parse(line), expected) << line;
        // Parsing loses the order of the keys, so that time and level come first is checked on the
        // raw line.
        EXPECT_TRUE(line.starts_with(R"({"time":"2026-12-18T20:42:02.123Z","level":)")) << line;
    }
}

// The executable in JSON mode: each line of its log is one object, a call's line carries its facts
// and never the token, and a failed start is one object too.
TEST(LogLine, TheServerWritesItsJsonLogAsOneObjectPerLine) {
    testing::TestDatabase database(db::Kind::SQLite);
    const auto users = (database.folder() / "users").string();
    // The users file has to hold maria before the server starts with it. The token returned is the
    // one the first call sends.
    const std::string token = app::addUser(users, "maria");
    testing::ServerProcess process({"--database", database.connection(), "--users-file", users, "--log-format", "json"},
                                   database.folder() / "server.log");
    EXPECT_EQ(testing::Client(process.port(), token).call(testing::paramCQ, "GetPermissoes", {}).status, 200);
    EXPECT_EQ(testing::Client(process.port(), "maria.wrong").call(testing::paramCQ, "GetPermissoes", {}).status, 401);
    // Stopping adds the last record and ends the process, so the log read below is complete.
    EXPECT_EQ(process.stop(), 0);

    std::vector<json> lines;
    std::istringstream log(process.log());
    for (std::string line; std::getline(log, line);) {
        ASSERT_TRUE(json::accept(line)) << line;
        lines.push_back(json::parse(line));
        EXPECT_TRUE(lines.back().at("time").is_string()) << line;
    }
    // Two calls and the stop are looked at by position, so the count is settled before any index
    // is used.
    ASSERT_EQ(lines.size(), 4u) << process.log();
    const json& read = lines[0];
    EXPECT_EQ(read.at("level"), "info");
    EXPECT_EQ(read.at("user"), "maria");
    EXPECT_EQ(read.at("module"), testing::paramCQ);
    EXPECT_EQ(read.at("method"), "GetPermissoes");
    EXPECT_EQ(read.at("status"), 200);
    EXPECT_GE(read.at("duration_ms").get<double>(), 0.0);
    // The client's port differs from run to run, so just the address in front of it is compared;
    // rfind from position 0 tests for a prefix.
    EXPECT_EQ(read.at("client").get<std::string>().rfind("127.0.0.1:", 0), 0u) << read;
    // The refused token began with maria's name, but a name that was not proven is not logged as
    // the user.
    EXPECT_EQ(lines[1].at("user"), "-");
    EXPECT_EQ(lines[1].at("status"), 401);
    EXPECT_EQ(lines[3].at("message"), "stopped");
    // Searches for the part after the dot, because the name in front of it rightly stands in the
    // log.
    EXPECT_EQ(process.log().find(token.substr(token.find('.') + 1)), std::string::npos) << process.log();

    // This start names a users file that does not exist, so the process ends by itself with status
    // 1 and its whole output can be read.
    const auto [status, output] =
        testing::runServerToEnd({"--database", database.connection(), "--users-file",
                                 (database.folder() / "missing").string(), "--log-format", "json"});
    EXPECT_EQ(status, 1);
    // The whole output, its last line break aside, has to parse as one value; a second line beside
    // the error record would fail here.
    ASSERT_TRUE(json::accept(output.substr(0, output.find_last_not_of('\n') + 1))) << output;
    const json failed = json::parse(output);
    EXPECT_EQ(failed.at("level"), "error");
    EXPECT_NE(failed.at("message").get<std::string>().find("missing"), std::string::npos) << output;
}

// A setting that lets the relay's password cross the network in clear is told at every start.
TEST(LogLine, ALoginWithoutTlsIsWarnedAtStart) {
    testing::TestDatabase database(db::Kind::SQLite);
    const auto password = database.folder() / "smtp-password";
    // The temporary stream is closed at the end of the statement, so the password is in the file
    // before a server reads it.
    std::ofstream(password) << "segredo\n";
    std::vector<std::string> options = {"--database",           database.connection(),
                                        "--log-format",         "json",
                                        "--smtp-url",           "smtp://127.0.0.1:2525",
                                        "--smtp-from",          "avisos@empresa.com.br",
                                        "--smtp-user",          "avisos",
                                        "--smtp-password-file", password.string()};
    // Starts a server, stops it at once and returns the warnings it logged. The options are
    // captured by reference, so the flag added between the two calls reaches the second one; each
    // run has a log file of its own.
    const auto warnings = [&](const std::string& logName) {
        testing::ServerProcess process(options, database.folder() / logName);
        EXPECT_EQ(process.stop(), 0);
        std::vector<std::string> found;
        std::istringstream log(process.log());
        for (std::string line; std::getline(log, line);)
            if (json::accept(line) && json::parse(line).at("level") == "warning")
                found.push_back(json::parse(line).at("message"));
        return found;
    };
    // The same login without the flag gives no warning, so the one found later comes from the flag
    // alone.
    EXPECT_TRUE(warnings("tls.log").empty());
    options.push_back("--smtp-login-without-tls");
    const auto found = warnings("clear.log");
    // Stops here unless there is exactly one warning, since the first element is read next.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].starts_with("smtp-login-without-tls: ")) << found[0];
    EXPECT_EQ(found[0].find("segredo"), std::string::npos) << found[0];
}

// PostgreSQL's notices (a second start creates what exists already) are records of the log, one
// object each at a level of their own, never libpq's raw lines on standard error.
TEST(LogLine, DatabaseNoticesAreRecordsOfTheLog) {
    // The notices come from PostgreSQL, so there is nothing to test without such a database.
    if (!testing::TestDatabase::available(db::Kind::PostgreSQL)) GTEST_SKIP() << "ZTA_TEST_PG_URL is not set";
    testing::TestDatabase database(db::Kind::PostgreSQL);
    const std::vector<std::string> options = {"--database", database.connection(), "--log-format", "json"};
    // The temporary server creates the tables and is stopped and destroyed within this statement.
    // The second server then finds them in place, which makes PostgreSQL send its notices.
    testing::ServerProcess(options, database.folder() / "first.log").stop();
    testing::ServerProcess second(options, database.folder() / "second.log");
    EXPECT_EQ(second.stop(), 0);

    std::vector<json> notices;
    std::istringstream log(second.log());
    for (std::string line; std::getline(log, line);) {
        ASSERT_TRUE(json::accept(line)) << line;
        const json record = json::parse(line);
        if (record.at("level") == "notice") notices.push_back(record);
    }
    // With no notices the loop below would pass without checking anything, and front() on an empty
    // vector is undefined.
    ASSERT_FALSE(notices.empty()) << second.log();
    for (const auto& notice : notices) {
        const std::string message = notice.at("message");
        EXPECT_TRUE(message.starts_with("database NOTICE: ")) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    EXPECT_NE(notices.front().at("message").get<std::string>().find("already exists"), std::string::npos)
        << notices.front();
}

}  // namespace
}  // namespace server
