#pragma once
// What the server reports to a Prometheus scraper on a loopback port of its own: the calls by
// module, method and outcome with their durations, conflicts, refusals and busy answers, the open
// and idle connections, and the outbox of the expiry warnings.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <soci/soci.h>
#include <string>
#include <string_view>

#include "db/Database.h"
#include "http/Server.h"
#include "metrics/Metrics.h"
#include "rpc/Dispatcher.h"

namespace server::app {

struct Connections {
    std::size_t open = 0;
    std::size_t idle = 0;  // kept alive, waiting for their next call
};

class Monitoring {
public:
    // Serves GET /metrics on 127.0.0.1:`port` (0: any free port). The outbox is read on a session
    // of its own to `target`; `connections` is read at each scrape.
    Monitoring(unsigned short port, db::Target target, std::function<Connections()> connections);
    ~Monitoring();
    Monitoring(const Monitoring&) = delete;
    Monitoring& operator=(const Monitoring&) = delete;

    // The metrics port's share of the process's connections: a scraper needs one or two.
    static constexpr std::size_t maxConnections = 32;

    // A request answered by the handler; /health is not counted.
    void answered(const rpc::Dispatcher& dispatcher, std::string_view path, const rpc::Outcome& outcome,
                  std::chrono::steady_clock::duration took);
    // A request the transport answered itself (too large, malformed, no room for the connection).
    void refused(int status);

    unsigned short port() const;
    void stop();

    // The text of one scrape.
    std::string exposition();

private:
    metrics::Counter calls_{
        "zta_calls_total", "Requests answered, by module, method and outcome.", {"module", "method", "outcome"}};
    metrics::Histogram durations_{"zta_call_duration_seconds",
                                  "Time from a call's arrival to its answer, by method.",
                                  {"module", "method"},
                                  {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10}};
    metrics::Counter conflicts_{"zta_conflicts_total",
                                "Saves refused by the data: changed by another user meanwhile, or a constraint."};
    metrics::Counter refusals_{
        "zta_refusals_total", "Requests refused without running a method, by reason.", {"reason"}};
    metrics::Counter busy_{"zta_busy_total", "Calls answered busy: the database stayed locked past the busy timeout."};

    db::Target target_;
    std::function<Connections()> connections_;
    std::mutex sessionMutex_;
    std::unique_ptr<soci::session> session_;  // opened at the first scrape, again after a failure
    std::unique_ptr<http::Server> http_;
};

}  // namespace server::app
