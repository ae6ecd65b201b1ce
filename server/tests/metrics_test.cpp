// What a real server reports on its metrics port: calls by module, method and outcome, durations,
// conflicts and refusals, connections and the outbox; and what the port lets in.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "support/Deltas.h"
#include "support/RawConnection.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using wire::Null;

// Each test makes its calls on the main port through the fixture's client, then fetches the
// metrics page with scrape and picks single series out of it with value. Both ports belong to one
// running server, so a scrape reflects the calls made just before it.
class Metrics : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        // Port 0 lets the system pick a free port; scrape asks the server which one it got.
        config.metricsPort = 0;
        // The limit is 65536 bytes, low enough for the first test to exceed it with a body of
        // 102400.
        config.http.bodyLimit = std::size_t{64} * 1024;
    }

    // Opens a new client for every scrape. A missing answer throws, as there would be nothing to
    // dereference, while a wrong status or content type only marks the test failed and still
    // returns the body.
    std::string scrape() {
        httplib::Client metrics("127.0.0.1", *server->metricsPort());
        const auto answer = metrics.Get("/metrics");
        if (!answer) throw std::runtime_error("no answer on the metrics port");
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
        return answer->body;
    }

    // The value of one series of the scrape, e.g. `zta_busy_total`; -1 when it is not there.
    static double value(const std::string& text, const std::string& series) {
        // The newline before and the space after make the whole series name match, so neither a
        // longer name with the same ending nor a comment line that mentions it is taken.
        const auto at = text.find("\n" + series + " ");
        // The 2 skips the newline and the space: for `zta_busy_total`, 14 characters long, the
        // number starts at `at + 16`. A count is never negative, so -1 can stand for a missing
        // series.
        return at == std::string::npos ? -1 : std::stod(text.substr(at + series.size() + 2));
    }
};

TEST_P(Metrics, CallsAreCountedByModuleMethodAndOutcomeWithOnlyRealNamesAsLabels) {
    packet("GetControle", {"0001"});
    packet("GetControle", {"0002"});
    // This answer supplies the field definitions that the delta below has to carry.
    const auto types = packet("GetTipoOperAna", {"0001", "T"});
    EXPECT_EQ(call("SetTipoOperAna", {wire::Delta{types.fields, {testing::inserted({"0003", "51", Null{}, 3.0, "S"})}}})
                  .status,
              409);
    // Here the module is real and only the method is not, so the series keeps the module and
    // leaves the method empty. The next two calls are counted with both labels empty.
    EXPECT_EQ(call("NoSuchMethod", {}).status, 404);
    EXPECT_EQ(client->post("/NoSuchModule", "{}")->status, 404);
    EXPECT_EQ(client->post("/ZTA07300.rdmParamCQ", std::string(std::size_t{100} * 1024, ' '))->status, 413);

    const std::string text = scrape();
    const std::string paramCQ = R"(module="ZTA07300.rdmParamCQ",)";
    // The two 404 answers fall into different series of `zta_calls_total` but add up to 2 under
    // the one refusal reason. Expecting 0 for `zta_busy_total` also proves that the series is
    // there, since a missing one reads as -1.
    const std::vector<std::pair<std::string, double>> expected = {
        {"zta_calls_total{" + paramCQ + R"(method="GetControle",outcome="ok"})", 2},
        {"zta_calls_total{" + paramCQ + R"(method="SetTipoOperAna",outcome="conflict"})", 1},
        {"zta_calls_total{" + paramCQ + R"(method="",outcome="not_found"})", 1},
        {R"(zta_calls_total{module="",method="",outcome="not_found"})", 1},
        {R"(zta_calls_total{module="",method="",outcome="too_large"})", 1},
        {"zta_call_duration_seconds_count{" + paramCQ + R"(method="GetControle"})", 2},
        {"zta_call_duration_seconds_bucket{" + paramCQ + R"(method="GetControle",le="+Inf"})", 2},
        {"zta_conflicts_total", 1},
        {R"(zta_refusals_total{reason="not_found"})", 2},
        {R"(zta_refusals_total{reason="too_large"})", 1},
        {"zta_busy_total", 0},
    };
    for (const auto& [series, n] : expected) EXPECT_EQ(value(text, series), n) << series << "\n" << text;
    EXPECT_EQ(text.find("NoSuch"), std::string::npos) << "a name a request made up became a label";
}

TEST_P(Metrics, ConnectionsAndTheOutboxAreReadAtEachScrape) {
    packet("GetControle", {"0001"});
    testing::Client other(server->port());
    other.call(testing::paramCQ, "GetControle", {"0002"});
    // The two clients keep their connections: both wait for their next call.
    std::string text = scrape();
    // The server may count a connection as idle slightly after the client has its answer, so this
    // polls up to 100 times, 10 ms apart, before the checks below decide.
    for (int i = 0; i < 100 && value(text, "zta_connections_idle") < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = scrape();
    }
    // The scrape's own connection to the metrics port is not among the two.
    EXPECT_EQ(value(text, "zta_connections_open"), 2) << text;
    EXPECT_EQ(value(text, "zta_connections_idle"), 2) << text;
    EXPECT_EQ(value(text, "zta_outbox_depth"), 0);

    // Without a relay the demo's warnings wait in the outbox.
    ASSERT_EQ(client->call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {}).status, 200);
    const double waiting = std::stod(query("SELECT COUNT(*) FROM AVISOEMAIL WHERE IDENVIADO = 'N'").at(0).at(0));
    // Without this the comparison below could pass with 0 on both sides.
    EXPECT_GT(waiting, 0);
    text = scrape();
    EXPECT_EQ(value(text, "zta_outbox_depth"), waiting) << text;
    EXPECT_EQ(value(text, "zta_outbox_failed_deliveries_total"), 0) << text;
}

// A page whose name was pointed at 127.0.0.1 reads no more here than on the main port.
TEST_P(Metrics, TheMetricsPortAnswersOnlyRequestsToALoopbackName) {
    // The connection does come in over loopback; only the Host header names another host, so the
    // 403 rests on that header.
    testing::RawConnection c(*server->metricsPort());
    c.send("GET /metrics HTTP/1.1\r\nHost: attacker.example:9381\r\n\r\n");
    EXPECT_EQ(c.answerStatus(), 403);
}

ZTA_ON_EACH_DATABASE(Metrics);

// Binds to port 0 so that the system chooses, reads the number back and closes the socket so that
// the server process can bind it. The test needs the number beforehand, because it goes on that
// process's command line.
unsigned short freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Both ports live off one descriptor limit: silent connections crowding the metrics port take no
// descriptor a client of the main port needs.
TEST(MetricsPort, SilentConnectionsToItLeaveTheMainPortItsDescriptors) {
    testing::TestDatabase database(db::Kind::SQLite);
    const unsigned short metricsPort = freePort();
    // `prlimit` starts the server with at most 300 descriptors. The 150 kept and 150 silent
    // connections would use up all of them, before counting the server's own files.
    testing::ServerProcess server({"--nofile=300", ZTA_SERVER_EXECUTABLE, "--database", database.connection(),
                                   "--quiet", "--metrics-port", std::to_string(metricsPort)},
                                  database.folder() / "server.log", "/usr/bin/prlimit");
    std::vector<std::unique_ptr<testing::RawConnection>> kept, silent;
    for (int i = 0; i < 150; ++i) {
        kept.push_back(std::make_unique<testing::RawConnection>(server.port()));
        // Waiting for each answer makes sure the server has accepted the connection and holds a
        // descriptor for it before the crowding starts.
        kept.back()->send(testing::RawConnection::get("/health"));
        ASSERT_EQ(kept.back()->answerStatus(), 200) << "kept-alive connection " << i;
    }
    for (int i = 0; i < 150; ++i) silent.push_back(std::make_unique<testing::RawConnection>(metricsPort));
    EXPECT_TRUE(silent.front()->closedByServer(std::chrono::seconds(5)));

    // The earlier clients already have their descriptors; a new connection shows that one is still
    // to be had.
    testing::RawConnection fresh(server.port());
    fresh.send(testing::RawConnection::get("/health"));
    EXPECT_EQ(fresh.answerStatus(std::chrono::seconds(5)), 200);
}

}  // namespace
}  // namespace server
