/*
 * Renders the counters and gauges as one scrape's text and serves that text over HTTP on loopback.
 * The handler keeps a reference to the metrics object, not a copy, so each scrape reads the
 * current values and the object has to outlive the port.
 */
#include "WebMetrics.h"

#include <app/Access.h>

namespace zweb {

std::string WebMetrics::exposition() const {
    std::string text;
    signIns_.write(text);
    // The two gauges are plain atomics read at this moment, so a scrape taken while workers start
    // or end may mix slightly different instants.
    server::metrics::writeSample(text, "zta_web_sessions", "gauge", "Signed-in sessions.",
                                 static_cast<double>(sessions_.load()));
    server::metrics::writeSample(text, "zta_web_workers_running", "gauge", "Workers running, one per screen.",
                                 static_cast<double>(running_.load()));
    started_.write(text);
    ended_.write(text);
    messages_.write(text);
    rejected_.write(text);
    echo_.write(text);
    return text;
}

MetricsPort::MetricsPort(unsigned short port, const WebMetrics& metrics) {
    server::http::Options options;
    options.address = "127.0.0.1";
    options.port = port;
    options.workers = 1;
    options.ioThreads = 1;
    options.bodyLimit = 4096;
    options.maxConnections = 32;
    options.headerTimeout = std::chrono::seconds(5);
    options.idleTimeout = std::chrono::minutes(2);  // longer than a scraper's interval
    options.readTimeout = std::chrono::seconds(5);
    server_ = std::make_unique<server::http::Server>(
        options, [&metrics](const server::http::Request& r) -> server::http::Response {
            // Refusals come first, so a refused caller gets the same answer whatever path or
            // method it used.
            if (auto refused = server::app::refusal(r, true)) return {refused->status, std::move(refused->body)};
            // The query is cut off before comparing: "/metrics?x=1" passes, "/metrics/" gets 404.
            if (r.target.substr(0, r.target.find('?')) != "/metrics") return {404, R"({"error":"only /metrics here"})"};
            if (r.method != "GET") return {405, R"({"error":"use GET on /metrics"})"};
            return {200, metrics.exposition(), std::string(server::metrics::contentType)};
        });
}

}  // namespace zweb
