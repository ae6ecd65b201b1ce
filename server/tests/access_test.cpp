// What a browser can be made to send by a web page of another site is refused before any call
// runs; a server open to the network needs a token; what callers send cannot forge log lines.

#include <gtest/gtest.h>
#include <mutex>

#include "app/LogText.h"
#include "support/Deltas.h"
#include "support/RawConnection.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using testing::RawConnection;

// Collects the server's log lines as text, so that tests can check what a call left there. The
// mutex guards `log`, which the server's callback fills and the test reads.
class Access : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        config.log = [this](const app::LogRecord& record) {
            std::lock_guard lock(logMutex);
            log.push_back(app::logText(record));
        };
    }

    // Writes the request out by hand so that a test controls each header, even leaving out Host.
    // Every line in `headers` must end in CRLF, as Content-Length follows directly and the empty
    // line after it starts the body.
    static std::string post(const std::string& headers, const std::string& body) {
        return "POST /" + std::string(testing::paramCQ) + " HTTP/1.1\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_P(Access, RefusesWhatAWebPageOfAnotherSiteCouldSend) {
    const auto loaded = packet("GetControle", {"0001"});
    // A save that would succeed if it ran, so the unchanged record below shows that the refusal
    // came before the call.
    const wire::Delta delta{loaded.fields, {testing::modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", "N"}})}};
    const std::string save = wire::encodeRequest({"SetControle", {delta, ""}});
    const std::string port = std::to_string(server->port());
    const std::string json = "Content-Type: application/json\r\n";

    struct Case {
        const char* what;
        std::string headers;
        int status;
    };
    // With the server's own Host, a content type other than JSON gives 415; with JSON, a foreign
    // or missing Host or a foreign Origin gives 403. "application/jsonp" and
    // "127.0.0.1.evil.example" would slip through a check that compares only the beginning.
    const std::vector<Case> cases = {
        {"a form's text body", "Host: 127.0.0.1:" + port + "\r\nContent-Type: text/plain\r\n", 415},
        {"a form's encoded body", "Host: 127.0.0.1:" + port + "\r\nContent-Type: application/x-www-form-urlencoded\r\n",
         415},
        {"no content type", "Host: 127.0.0.1:" + port + "\r\n", 415},
        {"JSON named like JSON", "Host: 127.0.0.1:" + port + "\r\nContent-Type: application/jsonp\r\n", 415},
        {"another site's page", "Host: 127.0.0.1:" + port + "\r\nOrigin: http://evil.example\r\n" + json, 403},
        {"a page of no site", "Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\n" + json, 403},
        {"a name pointed at loopback", "Host: evil.example:" + port + "\r\n" + json, 403},
        {"a name ending like loopback", "Host: 127.0.0.1.evil.example\r\n" + json, 403},
        {"no host", json, 403},
    };
    for (const auto& c : cases) {
        // A new connection for each case, so that no answer depends on what an earlier request
        // left behind.
        RawConnection connection(server->port());
        connection.send(post(c.headers, save));
        EXPECT_EQ(connection.answerStatus(), c.status) << c.what;
    }
    // Neither the record nor the audit table has changed, so none of the refused saves ran.
    EXPECT_EQ(packet("GetControle", {"0001"}), loaded);
    EXPECT_EQ(query("SELECT COUNT(*) FROM AUDITORIA"), (std::vector<std::vector<std::string>>{{"0"}}));

    const std::string read = wire::encodeRequest({"GetPermissoes", {}});
    // Forms that must still be accepted: a charset after the content type, an Origin that matches
    // its Host, IPv6 loopback in brackets, and another 127.x address without a port.
    for (const std::string& headers :
         {"Host: 127.0.0.1:" + port + "\r\nContent-Type: application/json; charset=utf-8\r\n",
          "Host: localhost:" + port + "\r\nOrigin: http://localhost:" + port + "\r\n" + json,
          "Host: [::1]:" + port + "\r\n" + json, "Host: 127.0.0.2\r\n" + json}) {
        RawConnection connection(server->port());
        connection.send(post(headers, read));
        EXPECT_EQ(connection.answerStatus(), 200) << headers;
    }
}

TEST_P(Access, LogsEachCallWithTheClientsAddressOnALineNoCallerCanBreak) {
    // The method name carries a line break and then text shaped like the log line of a successful
    // save.
    const std::string forged = "GetControle\n2026-12-18 10:00:00 127.0.0.1:1 POST /ZTA07300.rdmParamCQ SetControle 200";
    EXPECT_EQ(call(forged, {"0001"}).status, 404);
    EXPECT_EQ(call("GetPermissoes", {}).status, 200);

    std::lock_guard lock(logMutex);
    // Stops the test here if lines are missing, since log.size() - 2 below would wrap around.
    ASSERT_GE(log.size(), 2u);
    for (const auto& line : log) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // Only the lines of calls must begin with the client's address; other lines are just
        // checked for line breaks.
        if (line.find("POST") != std::string::npos) {
            EXPECT_EQ(line.rfind("127.0.0.1:", 0), 0u) << line;
        }
    }
    // GetPermissoes was called last, so the line before the last belongs to the forged name, its
    // line break now written as a backslash and "n".
    EXPECT_NE(log[log.size() - 2].find("GetControle\\n2026-12-18"), std::string::npos) << log[log.size() - 2];
}

ZTA_ON_EACH_DATABASE(Access);

TEST(Listening, OffLoopbackOnlyWithAToken) {
    testing::TestDatabase database(db::Kind::SQLite);
    app::Config config;
    config.database = database.connection();
    config.http.address = "0.0.0.0";
    try {
        // The constructor itself must throw; the next line is reached only if it did not.
        app::Application open(config);
        ADD_FAILURE() << "started on 0.0.0.0 without a token";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("refusing to listen on 0.0.0.0 without an access token"),
                  std::string::npos)
            << e.what();
    }
    // The same configuration starts once a token is set, so the missing token was the only reason
    // for the refusal.
    config.token = "t0k3n-de-teste-9f2c";
    app::Application guarded(config);
    EXPECT_NE(guarded.port(), 0);
}

TEST(LogText, EscapesWhatCouldEndALineOrDriveATerminal) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GetControle", "GetControle"},          {"Matriz - São Paulo", "Matriz - São Paulo"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},         {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},   {"already \\n escaped", "already \\\\n escaped"},
        {"next\xc2\x85line", "next\\u0085line"}, {"sep\xe2\x80\xa8", "sep\\u2028"},
        {"bad \xff \xc3", "bad \\xff \\xc3"},    {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (const auto& [text, logged] : cases) EXPECT_EQ(app::logText(text), logged) << text;
}

}  // namespace
}  // namespace server
