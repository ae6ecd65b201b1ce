// What a real server reports on its metrics port: calls by module, method and outcome, durations,
// conflicts and refusals, connections and the outbox.

#include <gtest/gtest.h>
#include <thread>

#include "support/Deltas.h"
#include "support/ServerTest.h"

namespace server {
namespace {

using wire::Null;

// Drives a server with a known set of calls, fetches its Prometheus text page over HTTP and
// compares single series with what was done. scrape fetches the page and value picks one number
// out of it. The first test checks counters after calls that succeed, conflict or are refused; the
// second checks gauges, which follow the present state and so may need several scrapes to settle.
class Metrics : public testing::ServerTest {
protected:
    void configure(app::Config& config) override {
        // Port 0 lets the system pick a free port, which is why scrape asks the server for the one
        // in use.
        config.metricsPort = 0;
        // With a limit of 64 KiB, a body of 100 KiB is enough to draw a 413.
        config.http.bodyLimit = std::size_t{64} * 1024;
    }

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
        // The line feed before the name and the blank after it demand a whole series name at the
        // start of a line, so a "# TYPE" line or a longer name does not match. Adding 2 skips both
        // characters, and stod stops where the number ends.
        const auto at = text.find("\n" + series + " ");
        return at == std::string::npos ? -1 : std::stod(text.substr(at + series.size() + 2));
    }
};

TEST_P(Metrics, CallsAreCountedByModuleMethodAndOutcomeWithOnlyRealNamesAsLabels) {
    packet("GetControle", {"0001"});
    packet("GetControle", {"0002"});
    const auto types = packet("GetTipoOperAna", {"0001", "T"});
    EXPECT_EQ(call("SetTipoOperAna", {wire::Delta{types.fields, {testing::inserted({"0003", "51", Null{}, 3.0, "S"})}}})
                  .status,
              409);
    EXPECT_EQ(call("NoSuchMethod", {}).status, 404);
    EXPECT_EQ(client->post("/NoSuchModule", "{}")->status, 404);
    EXPECT_EQ(client->post("/ZTA07300.rdmParamCQ", std::string(std::size_t{100} * 1024, ' '))->status, 413);

    const std::string text = scrape();
    const std::string paramCQ = R"(module="ZTA07300.rdmParamCQ",)";
    // Names a request invents turn into empty labels. An unknown method keeps its real module,
    // while an unknown module or an oversized body leaves both labels empty. The two 404 answers
    // sit in separate call series but add up to 2 under the reason not_found.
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
    // A connection may turn idle a moment after its answer arrives, so the page is read again
    // every 10 ms, up to 100 times.
    for (int i = 0; i < 100 && value(text, "zta_connections_idle") < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = scrape();
    }
    // The scrapes open connections too, but to the metrics port, and the expected 2 leaves them
    // out.
    EXPECT_EQ(value(text, "zta_connections_open"), 2) << text;
    EXPECT_EQ(value(text, "zta_connections_idle"), 2) << text;
    EXPECT_EQ(value(text, "zta_outbox_depth"), 0);

    // Without a relay the demo's warnings wait in the outbox.
    ASSERT_EQ(client->call(testing::avisoAnaVenc, "EnviaEmailAnaVenc", {}).status, 200);
    // The depth is compared with a count from the table itself, so the test does not depend on how
    // many warnings the demo data yields. Requiring more than 0 keeps an empty outbox from
    // passing.
    const double waiting = std::stod(query("SELECT COUNT(*) FROM AVISOEMAIL WHERE IDENVIADO = 'N'").at(0).at(0));
    EXPECT_GT(waiting, 0);
    text = scrape();
    EXPECT_EQ(value(text, "zta_outbox_depth"), waiting) << text;
    EXPECT_EQ(value(text, "zta_outbox_failed_deliveries_total"), 0) << text;
}

ZTA_ON_EACH_DATABASE(Metrics);

}  // namespace
}  // namespace server
