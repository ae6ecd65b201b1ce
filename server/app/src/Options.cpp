/*
 * Holds the option table and the checks that span several options. Each row pairs what the reader
 * and the help text need with an `apply` function that writes one value into a Pending. Most
 * values go straight into the configuration, while those of the mail relay are gathered in
 * `Pending::smtp` until finish knows whether a relay was asked for. The rows do no checking of
 * their own: they count on the reader to pass a value of the type and range the row declares, and
 * on finish being called after the last of them.
 */
#include "OptionTable.h"

namespace server::app {

namespace {

// The three readers below must match the row's kind: Text, Choice and SecretFile carry a string,
// and a mismatch throws std::bad_variant_access, which is no usage message. The reference lives
// only as long as the Value, and for a secret file that is a temporary, so a row must copy the
// text it keeps.
const std::string& text(const Value& v) { return std::get<std::string>(v); }
// The number has already been held against `low` and `high`, and the casts in the rows rely on it:
// 65535 is the largest port an unsigned short holds. The body limit is given in MiB and shifted by
// 20 bits, so 8 becomes 8388608 bytes and the highest value, 1024, becomes 1073741824. Widen a
// range only together with a look at its cast.
long number(const Value& v) { return std::get<long>(v); }
// Can be false as well: the command line only ever turns a switch on, but `quiet = false` in the
// settings file reaches the row too. A switch set to true in the file therefore cannot be turned
// off from the command line.
bool on(const Value& v) { return std::get<bool>(v); }

// Rows in the order --help shows them.
const Option table[] = {
    {.name = "settings", .kind = Kind::Text, .argument = "FILE",
     .help = "settings file (TOML): any option below as name = value, e.g. port = 8080;\n"
             "the command line wins over it",
     .apply = [](Pending&, const Value&) {}, .commandLineOnly = true},
    {.name = "listen", .kind = Kind::Text, .argument = "ADDRESS", .help = "address to listen on (default 127.0.0.1)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.address = text(v); }},
    {.name = "port", .kind = Kind::Number, .argument = "N",
     .help = "port to listen on, 0 for any free one (default 8080)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.port = static_cast<unsigned short>(number(v)); },
     .low = 0, .high = 65535},
    {.name = "database", .kind = Kind::Text, .argument = "TEXT",
     .help = "sqlite:FILE (default sqlite:data/zta.db) or a PostgreSQL URL\npostgresql://user@host:port/database",
     .apply = [](Pending& p, const Value& v) { p.result.config.database = text(v); }},
    {.name = "token-file", .kind = Kind::SecretFile, .argument = "FILE",
     .help = "the single shared access token, accepted on every call",
     .apply = [](Pending& p, const Value& v) { p.result.config.token = text(v); }, .environment = "ZTA_SERVER_TOKEN",
     .holds = "token"},
    {.name = "tls-certificate", .kind = Kind::Text, .argument = "FILE",
     .help = "serve HTTPS with this certificate (PEM, with its chain); needs --tls-key",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.tlsCertificate = text(v); }},
    {.name = "tls-key", .kind = Kind::Text, .argument = "FILE", .help = "the certificate's private key (PEM)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.tlsKey = text(v); }},
    {.name = "users-file", .kind = Kind::Text, .argument = "FILE",
     .help = "users file: one line per user with a hash of the user's token (made by\n"
             "add-user); read again on SIGHUP",
     .apply = [](Pending& p, const Value& v) { p.result.config.usersFile = text(v); }},
    {.name = "smtp-url", .kind = Kind::Text, .argument = "URL",
     .help = "SMTP relay for the expiry warnings, e.g. smtp://mail.example.com:587",
     .apply = [](Pending& p, const Value& v) { p.smtp.url = text(v); }},
    {.name = "smtp-from", .kind = Kind::Text, .argument = "ADDRESS", .help = "sender of the warnings",
     .apply = [](Pending& p, const Value& v) { p.smtp.from = text(v); }},
    {.name = "smtp-user", .kind = Kind::Text, .argument = "USER", .help = "login at the relay",
     .apply = [](Pending& p, const Value& v) { p.smtp.user = text(v); }},
    {.name = "smtp-password-file", .kind = Kind::SecretFile, .argument = "FILE", .help = "password of the login",
     .apply = [](Pending& p, const Value& v) { p.smtp.password = text(v); }, .environment = "ZTA_SMTP_PASSWORD",
     .holds = "SMTP password"},
    {.name = "smtp-connect-timeout", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long the relay may take to accept a connection, greet and log in (default 10)",
     .apply = [](Pending& p, const Value& v) { p.smtp.connectTimeout = std::chrono::seconds(number(v)); },
     .low = 1, .high = 600},
    {.name = "smtp-timeout", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long one message may take, connection included (default 30)",
     .apply = [](Pending& p, const Value& v) { p.smtp.messageTimeout = std::chrono::seconds(number(v)); },
     .low = 1, .high = 3'600},
    {.name = "smtp-answer-wait", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long \"Enviar Email\" waits for the delivery it started before it answers\n"
             "that the server goes on sending (default 5)",
     .apply = [](Pending& p, const Value& v) { p.result.config.courier.answerWait = std::chrono::seconds(number(v)); },
     .low = 0, .high = 600},
    {.name = "smtp-retry", .kind = Kind::Number, .argument = "SECONDS",
     .help = "wait before the outbox is tried again after a failure, doubled after each\n"
             "failure up to an hour (default 60)",
     .apply = [](Pending& p, const Value& v) { p.result.config.courier.firstRetry = std::chrono::seconds(number(v)); },
     .low = 1, .high = 3'600},
    {.name = "seed-demo", .kind = Kind::Switch, .argument = "", .help = "load the demo data set into an empty database",
     .apply = [](Pending& p, const Value& v) { p.result.config.seedDemo = on(v); }},
    {.name = "workers", .kind = Kind::Number, .argument = "N", .help = "calls served at the same time (default 8)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.workers = static_cast<std::size_t>(number(v)); },
     .low = 1, .high = 256},
    {.name = "busy-timeout", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long a call waits for a database lock another call holds before it is\n"
             "answered \"busy, try again\" (default 5)",
     .apply = [](Pending& p, const Value& v) { p.result.config.busyTimeout = std::chrono::seconds(number(v)); },
     .low = 1, .high = 600},
    {.name = "idle-timeout", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long a kept-alive connection may wait for a call (default 600)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.idleTimeout = std::chrono::seconds(number(v)); },
     .low = 1, .high = 86'400},
    {.name = "header-timeout", .kind = Kind::Number, .argument = "SECONDS",
     .help = "how long a connection may take to send a request's header, from its\n"
             "opening or its request's first byte (default 10)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.headerTimeout = std::chrono::seconds(number(v)); },
     .low = 1, .high = 3'600},
    {.name = "max-connections", .kind = Kind::Number, .argument = "N",
     .help = "connections open at once; a new client beyond them replaces the one\n"
             "waiting longest (default three quarters of the descriptor limit)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.maxConnections = static_cast<std::size_t>(number(v)); },
     .low = 16, .high = 10'000'000},
    {.name = "body-limit", .kind = Kind::Number, .argument = "MIB",
     .help = "largest request body, answered 413 above it (default 8)",
     .apply = [](Pending& p, const Value& v) { p.result.config.http.bodyLimit = static_cast<std::size_t>(number(v)) << 20; },
     .low = 1, .high = 1'024},
    {.name = "metrics-port", .kind = Kind::Number, .argument = "N",
     .help = "serve /metrics (Prometheus text format) on 127.0.0.1:N, 0 for any free port\n(default: not served)",
     .apply = [](Pending& p, const Value& v) { p.result.config.metricsPort = static_cast<unsigned short>(number(v)); },
     .low = 0, .high = 65535},
    {.name = "quiet", .kind = Kind::Switch, .argument = "", .help = "no log line per call",
     .apply = [](Pending& p, const Value& v) { p.result.quiet = on(v); }},
    {.name = "log-format", .kind = Kind::Choice, .argument = "text|json",
     .help = "log lines as text (default) or one JSON object per line for log collectors",
     .apply = [](Pending& p, const Value& v) { p.result.logFormat = text(v) == "json" ? LogFormat::Json : LogFormat::Text; }},
    {.name = "help", .kind = Kind::Switch, .argument = "", .help = "this text",
     .apply = [](Pending& p, const Value& v) { p.result.help = on(v); }, .commandLineOnly = true},
};

}  // namespace

// The array lasts as long as the process, so callers may keep pointers to rows and views of their
// names, as the reader does for its map keys. The order of the rows is also the order in which
// values are applied.
std::span<const Option> optionTable() { return table; }

// Runs once every row has been applied, so it judges the merged result and does not care which
// source gave an option or in what order. It throws UsageError for a combination that cannot work.
void finish(Pending& p) {
    const auto& http = p.result.config.http;
    // True when exactly one of the two is set. Both empty means plain HTTP and both set means
    // HTTPS; a key without its certificate, or the reverse, stops the start here. Only the texts
    // are compared, the files are not opened.
    if (http.tlsCertificate.empty() != http.tlsKey.empty())
        throw UsageError("--tls-certificate and --tls-key go together");
    // The URL decides whether there is a relay at all. Without it `config.smtp` is left untouched,
    // and timeouts gathered in `p.smtp` go no further.
    if (!p.smtp.url.empty()) {
        // The sender is the one companion the URL requires. User and password may stay empty, for
        // a relay that asks for no login.
        if (p.smtp.from.empty()) throw UsageError("--smtp-url needs --smtp-from, the sender of the warnings");
        // Copied whole, so a new relay option needs only a row that fills `p.smtp`.
        p.result.config.smtp = p.smtp;
    } else if (p.given.contains("smtp-from") || p.given.contains("smtp-user") || p.given.contains("smtp-password-file")) {
        // Looks at `given` and not at the values, because `given` leaves out what came from the
        // environment: a password variable that is set on the machine does not stop a server that
        // sends no mail, while the same password named by `--smtp-password-file` without a URL
        // does. The relay's timeouts are not among the names tested, so they raise no error
        // either.
        throw UsageError("the SMTP options need --smtp-url");
    }
}

}  // namespace server::app
