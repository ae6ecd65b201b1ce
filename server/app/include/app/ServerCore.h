#pragma once
// The application server's core: the database (schema upgraded at start, optionally the demo data),
// the remote modules it is given, and the HTTP transport with its access token.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LogLine.h"
#include "http/Server.h"
#include "rpc/Module.h"
#include "schema/Schema.h"
#include "warnings/ExpiryWarnings.h"

namespace server::app {

struct Config {
    std::string database = "sqlite:data/zta.db";
    // How long a call waits for a lock another call holds before it is answered busy (503).
    std::chrono::milliseconds busyTimeout = schema::defaultBusyTimeout;
    http::Options http;
    std::string token;      // the shared access token, accepted on every call when not empty
    std::string usersFile;  // the users file (app/src/Users.h): its users' tokens are accepted too
    std::optional<warnings::SmtpRelay> smtp;
    warnings::CourierTiming courier;
    bool seedDemo = false;
    std::function<void(const LogRecord&)> log;  // events, and one record per call; nothing when empty
    bool logCalls = true;
    std::function<wire::DateTime()> clock;      // now; the local time when empty
    std::optional<unsigned short> metricsPort;  // /metrics on this loopback port (0: any free one)
};

// What a module may be built from beyond what every call has.
struct ModuleServices {
    const Config& config;
    warnings::Courier* courier;  // null without an SMTP relay
};
using ModuleFactory = std::function<std::vector<rpc::Module>(const ModuleServices&)>;

class ServerCore {
public:
    // Opens the database, upgrades its schema, builds the modules and starts listening.
    ServerCore(Config config, const ModuleFactory& modules);
    ~ServerCore();
    ServerCore(const ServerCore&) = delete;
    ServerCore& operator=(const ServerCore&) = delete;

    // Reads the users file again; the users it no longer holds are refused from the next call. A
    // file that cannot be read or holds a line that is no user is refused, naming the file and line,
    // and the users read before stay. Answers how many users the file holds.
    std::size_t reloadUsers();

    unsigned short port() const;
    std::size_t openConnections() const;
    // The loopback port of /metrics, when served.
    std::optional<unsigned short> metricsPort() const;
    // Answers the calls in flight, closes every connection and the database sessions.
    void stop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The local time of the machine, the suite's clock.
wire::DateTime localNow();

}  // namespace server::app
