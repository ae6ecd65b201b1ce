/*
 * Assembles the running server from its configuration and carries each request from the header
 * checks to the logged answer. The constructor opens the database, brings the schema up to date,
 * then makes the courier, the dispatcher, the metrics and last the HTTP server, each relying on
 * those before it. A request meets admit() on its header and handle() with its body; both end in
 * answered(), which counts and logs. Server threads share one Parts object, in which only the
 * users are replaced after start, under a mutex.
 */
#include "app/ServerCore.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "app/Access.h"
#include "Auth.h"
#include "Monitoring.h"
#include "rpc/Dispatcher.h"
#include "schema/Schema.h"
#include "sql/SqliteProcess.h"

namespace server::app {

namespace {

// A SQLite file's folder is made when missing (the default data/).
void makeFolderOf(std::string_view connection) {
    constexpr std::string_view scheme = "sqlite:";
    if (connection.substr(0, scheme.size()) != scheme) return;
    const std::filesystem::path file(connection.substr(scheme.size()));
    // An in-memory database and a bare file name such as "sqlite:app.db" have no folder to make.
    if (file == ":memory:" || !file.has_parent_path()) return;
    std::filesystem::create_directories(file.parent_path());
}

// Opens and prepares each session up front, so a database that can't be reached fails the start
// and not a later call. Functions, notices and settings are applied per session; one that is
// skipped here would behave differently from its neighbours in the pool.
std::unique_ptr<soci::connection_pool> openPool(const db::Target& target, std::size_t size,
                                                std::chrono::milliseconds busyTimeout, const db::NoticeSink& notices) {
    auto pool = std::make_unique<soci::connection_pool>(size);
    for (std::size_t i = 0; i < size; ++i) {
        soci::session& s = pool->at(i);
        try {
            s.open(target.backend, target.connect);
        } catch (const soci::soci_error& e) {
            // db::describe() names the target in the message in place of the raw connection text.
            throw db::DatabaseError("cannot open the database " + db::describe(target) + ": " + e.what());
        }
        if (target.kind == db::Kind::SQLite) db::registerSqliteFunctions(s);
        db::routeNotices(s, notices);
        schema::configureSession(s, target.kind, busyTimeout);
    }
    return pool;
}

std::string errorBody(const std::string& message) { return wire::encodeReply(wire::CallReply::failure(message)); }

}  // namespace

// Callbacks made in the constructor keep a reference to this object, so it lives on the heap and
// must not move. Members are destroyed in reverse order: the dispatcher goes before the pool it
// works on, and the sessions before the notice sink they report to. A new member belongs after
// whatever it uses.
struct ServerCore::Parts {
    Config config;
    db::Target target;
    db::NoticeSink notices;  // the database's notices into the log; outlives every session
    std::unique_ptr<soci::connection_pool> pool;
    std::unique_ptr<warnings::Courier> courier;  // delivers the outbox when a relay is given
    std::unique_ptr<rpc::Dispatcher> dispatcher;
    bool loopback = false;
    mutable std::mutex usersMutex;                         // SIGHUP replaces the users while calls read them
    std::shared_ptr<const Users> users;                    // null without a users file
    std::unique_ptr<Monitoring> monitoring;                // when /metrics is served
    std::unique_ptr<http::Server> http;                    // last: stopped before the rest goes
    std::atomic<const http::Server*> listening = nullptr;  // `http` once it serves, for /metrics' threads

    // Hands out a shared owner, so a caller can go on reading the old users while reloadUsers()
    // puts new ones in place.
    std::shared_ptr<const Users> currentUsers() const {
        const std::lock_guard lock(usersMutex);
        return users;
    }

    void log(const std::string& line, LogLevel level = LogLevel::Info) const {
        if (config.log) config.log({level, std::nullopt, line});
    }

    static std::string pathOf(const http::Request& r) { return r.target.substr(0, r.target.find('?')); }

    // What the header alone refuses, before the body is read: a call a web page made, or one
    // without a valid token. `user` becomes the caller's name once the token is checked.
    std::optional<rpc::Outcome> refusedByHeader(const http::Request& r, std::string& user) const {
        // Comes before the /health exemption, so a health check needs no token but still has to
        // pass the Host and Origin checks.
        if (auto refused = refusal(r, loopback)) return refused;
        if (pathOf(r) == "/health") return std::nullopt;
        // The temporary shared_ptr lives until the end of this statement, which keeps the users
        // alive for the whole of caller(); `known` holds a copy of the name.
        const auto known = caller(r.authorization, config.token, currentUsers().get());
        if (!known) return rpc::Outcome{401, errorBody("missing or wrong access token"), {}, {}};
        user = *known;
        return std::nullopt;
    }

    // Repeats the header checks because admit() passes nothing on, and the caller's name is needed
    // here for the call and the log. Then it goes by path: /health, a module's name, or 404. A
    // wrong method is reported only for a path that exists.
    rpc::Outcome route(const http::Request& r, std::string& user) const {
        if (auto refused = refusedByHeader(r, user)) return std::move(*refused);
        const std::string path = pathOf(r);
        if (path == "/health") {
            if (r.method != "GET") return {405, errorBody("use GET on /health"), {}, {}};
            return {200, R"({"status":"ok"})", {}, {}};
        }
        // "/Orders" looks up "Orders"; "/" alone has no name to look up and ends in 404.
        const rpc::Module* module = path.size() > 1 ? dispatcher->module(path.substr(1)) : nullptr;
        if (!module) return {404, errorBody("no module at " + path), {}, {}};
        if (r.method != "POST") return {405, errorBody("remote calls are POSTed to " + path), {}, {}};
        return dispatcher->call(*module, r.body, user);
    }

    // Answers a request that its header already rules out; std::nullopt lets it go on. Only a
    // refusal is counted and logged here, since a request let through is recorded by handle().
    std::optional<http::Response> admit(const http::Request& r) const {
        const auto started = std::chrono::steady_clock::now();
        std::string user = "-";
        auto refused = refusedByHeader(r, user);
        if (!refused) return std::nullopt;
        return answered(r, std::move(*refused), user, started);
    }

    http::Response handle(const http::Request& r) const {
        const auto started = std::chrono::steady_clock::now();
        std::string user = "-";  // a call refused before its token was checked
        // `user` is passed by reference, so answered() sees the name route() stored in it,
        // whichever argument is evaluated first.
        return answered(r, route(r, user), user, started);
    }

    // Counts and logs an outcome, and makes it the answer.
    http::Response answered(const http::Request& r, rpc::Outcome outcome, const std::string& user,
                            std::chrono::steady_clock::time_point started) const {
        if (monitoring)
            monitoring->answered(*dispatcher, pathOf(r), outcome, std::chrono::steady_clock::now() - started);
        // What went wrong inside the server goes to the log only, also when calls are not logged.
        const bool failedInside = !outcome.detail.empty();
        // With logCalls off, only an outcome with a detail is logged, as an error with that detail
        // as its message.
        if (config.log && (config.logCalls || failedInside))
            config.log(
                {failedInside ? LogLevel::Error : LogLevel::Info,
                 CallFacts{
                     r.peer, user, r.method, pathOf(r), outcome.method, outcome.status,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()},
                 outcome.detail});
        return {outcome.status, std::move(outcome.body)};
    }
};

// Throws when a step fails, and then no server exists. The order of the steps carries meaning:
// configuration and users are checked before the database is touched, and the main HTTP server
// comes last because its handlers use the rest.
ServerCore::ServerCore(Config config, const ModuleFactory& modules) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.config = std::move(config);
    p.loopback = http::isLoopback(p.config.http.address);
    // Without a token or users file, caller() lets everyone in as anonymousUser, which is accepted
    // on a loopback address only.
    if (!p.loopback && p.config.token.empty() && p.config.usersFile.empty())
        throw std::invalid_argument(
            "refusing to listen on " + p.config.http.address +
            " without an access token: anyone who reaches that address could change the data; "
            "give --users-file FILE, --token-file FILE or ZTA_SERVER_TOKEN, or listen on 127.0.0.1");
    if (!p.config.usersFile.empty()) p.users = std::make_shared<const Users>(Users::read(p.config.usersFile));
    if (!p.config.clock) p.config.clock = localNow;
    p.target = db::parseTarget(p.config.database);
    makeFolderOf(p.config.database);
    // Has to come before openPool(), which opens the first SQLite connections.
    if (p.target.kind == db::Kind::SQLite) sql::prepareSqliteForThreads();
    // One session per worker, and at least one: the schema work below needs a session even when
    // workers is 0.
    const std::size_t sessions = std::max<std::size_t>(1, p.config.http.workers);
    // Set before the pool is opened, because openPool() hands this sink to each session.
    p.notices = [&p](const std::string& notice) { p.log("database " + notice, LogLevel::Notice); };
    p.pool = openPool(p.target, sessions, p.config.busyTimeout, p.notices);
    {
        // The block returns the session to the pool at its end. With a pool of one, the session
        // taken further down for the waiting warnings would otherwise wait forever.
        soci::session s(*p.pool);
        // Upgrade, outbox schema and demo data share one locked section, so the seeding runs on a
        // schema that is complete.
        schema::whileSchemaLocked(s, p.target.kind, [&] {
            schema::upgrade(s, p.target.kind);
            warnings::createSchema(s);
            if (!p.config.seedDemo) return;
            const auto today = p.config.clock();
            // The result decides about the demo warnings too: they are added only if the demo data
            // itself went in.
            if (schema::seedDemo(s, p.target.kind, today)) {
                warnings::seedDemo(s, today);
                p.log("demo data loaded");
            } else {
                p.log("demo data not loaded: the database already holds branches");
            }
        });
    }
    if (p.config.smtp) {
        const warnings::SmtpRelay& relay = *p.config.smtp;
        if (relay.loginWithoutTls && !relay.user.empty() && !relay.url.starts_with("smtps://"))
            p.log(
                "smtp-login-without-tls: the login to the SMTP relay goes also over a connection without TLS, "
                "its password readable on the network",
                LogLevel::Warning);
        // Opens sessions outside the pool, so deliveries take none from the calls; notices and
        // settings are applied as in openPool().
        auto openSession = [&p] {
            auto session = db::open(p.target);
            db::routeNotices(*session, p.notices);
            schema::configureSession(*session, p.target.kind, p.config.busyTimeout);
            return session;
        };
        p.courier =
            std::make_unique<warnings::Courier>(*p.config.smtp, openSession, p.config.clock, p.config.courier,
                                                [&p](const std::string& line) { p.log(line, LogLevel::Error); });
        soci::session s(*p.pool);
        if (warnings::waitingWarnings(s) > 0) p.courier->deliverSoon();  // what an earlier run left waiting
    }
    // The modules receive a null courier when no relay is configured. The courier is made earlier
    // so that its pointer is ready here.
    p.dispatcher = std::make_unique<rpc::Dispatcher>(modules({p.config, p.courier.get()}), *p.pool, sessions,
                                                     p.target.kind, p.config.clock);
    if (p.config.metricsPort) {
        p.monitoring = std::make_unique<Monitoring>(*p.config.metricsPort, p.target, [&p] {
            // The metrics port can be scraped before the main server exists; `listening` is still
            // null then and both gauges read 0.
            const http::Server* server = p.listening.load();
            return server ? Connections{server->openConnections(), server->idleConnections()} : Connections{};
        });
        // Must be set before the main server is built from this configuration, like `admit` below.
        p.config.http.refused = [&p](int status) { p.monitoring->refused(status); };
    }
    // One descriptor budget for the process: the metrics port's share comes out of the main port's.
    if (p.config.http.maxConnections == 0) {
        // Only a limit of 0 is worked out here; a configured one stays as given. With metrics
        // taking 32, a default of 1000 leaves 968, while 50 is not above 64 and is halved to 25,
        // so a small budget is not used up by the metrics share.
        const std::size_t all = http::defaultMaxConnections(!p.config.http.tlsCertificate.empty());
        const std::size_t metrics = p.monitoring ? Monitoring::maxConnections : 0;
        p.config.http.maxConnections = all > 2 * metrics ? all - metrics : all / 2;
    }
    p.config.http.admit = [&p](const http::Request& r) { return p.admit(r); };
    p.http = std::make_unique<http::Server>(p.config.http, [&p](const http::Request& r) { return p.handle(r); });
    // Published once the server is fully built; from here on scrapes report real connection
    // counts.
    p.listening = p.http.get();
}

ServerCore::~ServerCore() { stop(); }

std::size_t ServerCore::reloadUsers() {
    if (parts_->config.usersFile.empty()) throw UsersFileError("the server was started without a users file");
    // Read and parsed before the lock is taken: calls are not held up by the file, and if read()
    // throws, the present users stay in force.
    auto users = std::make_shared<const Users>(Users::read(parts_->config.usersFile));
    // Taken now because the pointer is moved from below.
    const std::size_t count = users->size();
    const std::lock_guard lock(parts_->usersMutex);
    parts_->users = std::move(users);
    return count;
}

unsigned short ServerCore::port() const { return parts_->http->port(); }

std::size_t ServerCore::openConnections() const { return parts_->http->openConnections(); }

std::optional<unsigned short> ServerCore::metricsPort() const {
    if (!parts_->monitoring) return std::nullopt;
    return parts_->monitoring->port();
}

// Also run by the destructor, so after an explicit stop it runs a second time. The main server
// stops first, while the metrics it reports to are still in place.
void ServerCore::stop() {
    if (parts_->http) parts_->http->stop();
    if (parts_->monitoring) parts_->monitoring->stop();
}

wire::DateTime localNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return wire::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                     local.tm_sec, static_cast<int>(ms));
}

}  // namespace server::app
