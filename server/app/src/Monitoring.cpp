/*
 * Keeps the server's call figures and serves them as metrics text from a small HTTP server of its
 * own on 127.0.0.1. answered() and refused() add to the counters as requests end, while
 * exposition() writes them out at a scrape and adds gauges read at that moment: connections
 * through a callback, the outbox through a database session kept between scrapes. That session is
 * shared by whoever calls exposition(), so it is used under sessionMutex_.
 */
#include "Monitoring.h"

#include "app/Access.h"
#include "warnings/ExpiryWarnings.h"

namespace server::app {

namespace {

// These words become label values, so changing one starts a new time series; a status without a
// word of its own, such as 418, gives "status_418".
std::string outcomeOf(int status) {
    switch (status) {
        case 200: return "ok";
        case 400: return "bad_request";
        case 401: return "unauthorized";
        case 403: return "forbidden";
        case 404: return "not_found";
        case 405: return "method_not_allowed";
        case 409: return "conflict";
        case 413: return "too_large";
        case 415: return "unsupported_media_type";
        case 500: return "error";
        case 503: return "busy";
        default: return "status_" + std::to_string(status);
    }
}

// 409 is left out because answered() counts it as a conflict; 503 lies outside the range and goes
// to the busy counter.
bool isRefusal(int status) { return status >= 400 && status < 500 && status != 409; }

http::Options listenerOptions(unsigned short port) {
    http::Options o;
    o.address = "127.0.0.1";
    o.port = port;
    o.workers = 1;
    o.ioThreads = 1;
    o.bodyLimit = 4096;
    o.maxConnections = Monitoring::maxConnections;
    o.headerTimeout = std::chrono::seconds(5);
    o.idleTimeout = std::chrono::minutes(2);  // longer than a scraper's interval
    o.readTimeout = std::chrono::seconds(5);
    return o;
}

}  // namespace

Monitoring::Monitoring(unsigned short port, db::Target target, std::function<Connections()> connections)
    : target_(std::move(target)), connections_(std::move(connections)) {
    // Made in the body, after the other members are initialised, because its handler reaches them
    // through `this`.
    http_ = std::make_unique<http::Server>(listenerOptions(port), [this](const http::Request& r) -> http::Response {
        // The same defence as the main port's: a page whose name points at 127.0.0.1 reads nothing.
        if (auto refused = refusal(r, true)) return {refused->status, std::move(refused->body)};
        // The query is ignored, so "/metrics?x=1" is served. The path is checked before the
        // method: a POST to another path gets 404, not 405.
        if (r.target.substr(0, r.target.find('?')) != "/metrics") return {404, R"({"error":"only /metrics here"})"};
        if (r.method != "GET") return {405, R"({"error":"use GET on /metrics"})"};
        return {200, exposition(), std::string(metrics::contentType)};
    });
}

// The handler holds `this`, so the server is stopped before any member is destroyed.
Monitoring::~Monitoring() { stop(); }

unsigned short Monitoring::port() const { return http_->port(); }

void Monitoring::stop() { http_->stop(); }

void Monitoring::answered(const rpc::Dispatcher& dispatcher, std::string_view path, const rpc::Outcome& outcome,
                          std::chrono::steady_clock::duration took) {
    if (path == "/health") return;
    // Only the names of real modules and methods become labels, whatever a request says.
    const rpc::Module* module = path.size() > 1 ? dispatcher.module(path.substr(1)) : nullptr;
    const rpc::Method* method = module ? module->find(outcome.method) : nullptr;
    const std::string moduleName = module ? module->name : "";
    const std::string methodName = method ? method->name : "";
    // An unknown module or method is counted under an empty label, which keeps made-up paths from
    // adding series without limit.
    calls_.add({moduleName, methodName, outcomeOf(outcome.status)});
    // Observed in seconds, the unit of the histogram's bounds: 250 ms is 0.25. Requests that name
    // no real method leave no duration.
    if (method) durations_.observe({moduleName, methodName}, std::chrono::duration<double>(took).count());
    if (outcome.status == 409) conflicts_.add({});
    if (outcome.status == 503) busy_.add({});
    if (isRefusal(outcome.status)) refusals_.add({outcomeOf(outcome.status)});
}

// A 503 from the transport means that there was no room for the connection, so it is named
// "no_room" to stay apart from the "busy" of a locked database. Both counters are raised whatever
// the status, without isRefusal().
void Monitoring::refused(int status) {
    calls_.add({"", "", status == 503 ? "no_room" : outcomeOf(status)});
    refusals_.add({status == 503 ? "no_room" : outcomeOf(status)});
}

std::string Monitoring::exposition() {
    std::string text;
    calls_.write(text);
    durations_.write(text);
    conflicts_.write(text);
    refusals_.write(text);
    busy_.write(text);
    const Connections c = connections_();
    metrics::writeSample(text, "zta_connections_open", "gauge", "Client connections open.",
                         static_cast<double>(c.open));
    metrics::writeSample(text, "zta_connections_idle", "gauge", "Connections kept alive, waiting for their next call.",
                         static_cast<double>(c.idle));
    // The outbox is in the database: a database out of reach leaves its two families out of the scrape.
    std::lock_guard lock(sessionMutex_);
    try {
        // Opened on first use and again after a failure reset it, so a database that comes back is
        // picked up by a later scrape.
        if (!session_) session_ = db::open(target_);
        const auto waiting = warnings::waitingWarnings(*session_);
        // Both counts are read before either sample is written; if the second query throws,
        // neither family appears.
        const auto failed = warnings::failedDeliveries(*session_);
        metrics::writeSample(text, "zta_outbox_depth", "gauge", "Expiry warnings waiting in the outbox for delivery.",
                             static_cast<double>(waiting));
        metrics::writeSample(text, "zta_outbox_failed_deliveries_total", "counter",
                             "Delivery attempts of expiry warnings that failed.", static_cast<double>(failed));
    } catch (const std::exception&) {
        // The error ends here and the session is dropped; the scrape still returns the figures
        // written above.
        session_.reset();
    }
    return text;
}

}  // namespace server::app
