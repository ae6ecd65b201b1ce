#pragma once
// What zta-web reports to a Prometheus scraper: sign-ins, sessions, workers (running, started,
// ended by cause), messages each way, messages refused, and the echo latency, from an input
// message received from a page to the batch answering it sent back. Served on a loopback port of
// its own, as zta-server serves its metrics.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include <http/Server.h>
#include <metrics/Metrics.h>

namespace zweb {

class WebMetrics {
public:
    void signedIn(bool ok) { signIns_.add({ok ? "ok" : "refused"}); }
    void sessions(std::size_t open) { sessions_ = open; }
    void workerStarted() {
        ++running_;
        started_.add({});
    }
    // `cause`: closed (by the user), fault (bad input), grace (the page did not come back),
    // made_room (over a cap), signed_out (the sign-in ended), worker_gone (the process went).
    void workerEnded(std::string_view cause) {
        --running_;
        ended_.add({std::string(cause)});
    }
    void fromPage() { messages_.add({"from_page"}); }
    void toPage() { messages_.add({"to_page"}); }
    // `reason`: too_large, line_break, invalid (the worker refused it), too_fast (the worker fell behind).
    void rejected(std::string_view reason) { rejected_.add({std::string(reason)}); }
    void echo(std::chrono::steady_clock::duration took) {
        echo_.observe({}, std::chrono::duration<double>(took).count());
    }

    // The text of one scrape.
    std::string exposition() const;

private:
    server::metrics::Counter signIns_{"zta_web_sign_ins_total", "Sign-ins, by outcome.", {"outcome"}};
    server::metrics::Counter started_{"zta_web_workers_started_total", "Workers started, one per screen."};
    server::metrics::Counter ended_{"zta_web_workers_ended_total", "Workers ended, by cause.", {"cause"}};
    server::metrics::Counter messages_{
        "zta_web_messages_total", "WebSocket messages, from the pages and to them.", {"direction"}};
    server::metrics::Counter rejected_{
        "zta_web_rejected_messages_total", "Messages of pages refused (each ends its session), by reason.", {"reason"}};
    server::metrics::Histogram echo_{
        "zta_web_echo_seconds",
        "Time from an input message received from a page to the batch answering it sent back.",
        {},
        {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.016, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5}};
    std::atomic<std::size_t> sessions_ = 0;
    std::atomic<long> running_ = 0;
};

// GET /metrics on 127.0.0.1:`port` (0: any free one), with the refusals of zta-server's metrics
// port: a loopback Host only, and no Origin of another site.
class MetricsPort {
public:
    MetricsPort(unsigned short port, const WebMetrics& metrics);
    unsigned short port() const { return server_->port(); }

private:
    std::unique_ptr<server::http::Server> server_;
};

}  // namespace zweb
