/*
 * Turns command-line arguments into the web host's settings and refuses setups that would expose a
 * sign-in. The loop stores each value as it comes, range-checking the numbers. The rules that tie
 * options together run after the last argument, so the order of different options does not matter.
 * The TLS context is built once those rules hold, and bad input is reported by throwing.
 */
#include "WebOptions.h"

#include <fstream>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/context.hpp>

#include <host/Settings.h>
#include <http/Tls.h>

namespace zweb {

// The defaults named here are plain text, separate from the values in the options passed in, so a
// changed default has to be changed in both places.
const char* const usage = R"(usage: zta-web [options]

  --address=ADDRESS     where to serve (default 127.0.0.1); off loopback only with
                        TLS, or with --tls-at-proxy
  --port=PORT           the port (default 8280; 0: any free one, printed at start)
  --tls-certificate=FILE
                        serve HTTPS with this certificate (PEM, with its chain);
                        needs --tls-key
  --tls-key=FILE        the certificate's private key (PEM)
  --tls-at-proxy        serve plain HTTP off loopback to a reverse proxy in front
                        that speaks TLS to the browsers (the page's address is https)
  --users-file=FILE     zta-server's users file: its users sign in with their name and token
  --token-file=FILE     a file whose first line is the one token of a single-user setup
  --max-workers=N       sessions' screens open at once, in all (default 100)
  --max-workers-per-user=N
                        and of one user (default 4)
  --reconnect-grace=SECONDS
                        how long a tab's screen waits for its page after the
                        connection dropped, unsaved edits and all (default 600)
  --session-idle=SECONDS
                        a sign-in with no request and no input this long ends, its
                        screens with it (default 28800, 8 hours; at least the grace)
  --metrics-port=N      serve /metrics (Prometheus text format) on 127.0.0.1:N, 0 for
                        any free port (default: not served)
  --client-dir=DIR      the browser's files (default: those installed with zta-web)
  --package=FILE        the screen package (default: the one installed with zta-web)
  and the host's settings, as zta-host takes them: --settings=FILE, --branch=CODE,
  --server-host=HOST, --server-port=PORT, --server-tls=on, --database=TEXT, --report-dir=DIR
  --help
)";

namespace {

// A file that cannot be opened, an empty file and an empty first line all end in the same error,
// so a token read here is never empty.
std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) throw host::SettingsError("cannot read a token from " + file);
    return line;
}

// The inclusive bounds are what lets the callers narrow the result to unsigned short or int
// without loss.
long number(const std::string& key, const std::string& value, long low, long high) {
    std::size_t used = 0;
    long n = 0;
    try {
        n = std::stol(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stol stops at the first character that does not fit, so the count it used must equal
    // the whole length: "80x" uses 2 of 3 and is refused. Empty, non-numeric or overflowing text
    // throws and leaves the count at 0.
    if (used == 0 || used != value.size() || n < low || n > high)
        throw host::SettingsError(key + " takes a whole number from " + std::to_string(low) + " to " +
                                  std::to_string(high) + ", not \"" + value + "\"");
    return n;
}

}  // namespace

// The defaults come in by value: what no argument names keeps its value, and the caller's copy is
// untouched when this throws. The last of repeated options wins.
WebOptions readWebOptions(const std::vector<std::string>& args, WebOptions options) {
    std::string certificate, key;
    bool tlsAtProxy = false;
    for (const std::string& arg : args) {
        // Splits at the first '=', so "--client-dir=/a=b" gives "/a=b". Without one the value is
        // empty, which the numeric options refuse.
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : arg.substr(equals + 1);
        if (name == "--address")
            options.web.address = value;
        else if (name == "--port")
            options.web.port = static_cast<unsigned short>(number(name, value, 0, 65535));
        else if (name == "--tls-certificate")
            certificate = value;
        else if (name == "--tls-key")
            key = value;
        else if (arg == "--tls-at-proxy")
            tlsAtProxy = true;
        else if (name == "--users-file")
            options.usersFile = value;
        else if (name == "--token-file")
            options.token = firstLine(value);
        else if (name == "--max-workers")
            options.web.maxWorkers = static_cast<int>(number(name, value, 1, 100000));
        else if (name == "--max-workers-per-user")
            options.web.maxWorkersPerUser = static_cast<int>(number(name, value, 1, 100000));
        else if (name == "--reconnect-grace")
            options.web.reconnectGrace = std::chrono::seconds(number(name, value, 1, 7L * 86400));
        else if (name == "--session-idle")
            options.web.sessionIdle = std::chrono::seconds(number(name, value, 1, 30L * 86400));
        else if (name == "--metrics-port")
            options.metricsPort = static_cast<unsigned short>(number(name, value, 0, 65535));
        else if (name == "--client-dir")
            options.web.clientDir = value;
        else if (name == "--package")
            options.package = value;
        else
            throw host::SettingsError("unknown option " + arg);
    }
    if (certificate.empty() != key.empty()) throw host::SettingsError("--tls-certificate and --tls-key go together");
    if (!certificate.empty() && tlsAtProxy)
        throw host::SettingsError("--tls-at-proxy is for plain HTTP behind a proxy, not with --tls-certificate");
    // Equal times pass. Raising the grace alone can fail: with the idle time of 28800 named in the
    // usage, --reconnect-grace=30000 is refused unless --session-idle goes up too.
    if (options.web.sessionIdle < options.web.reconnectGrace)
        throw host::SettingsError(
            "--session-idle must be at least --reconnect-grace: a tab coming back within its grace time would "
            "find its sign-in gone");
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(options.web.address, error);
    if (error) throw host::SettingsError("--address takes an IP address, not \"" + options.web.address + "\"");
    if (!address.is_loopback() && certificate.empty() && !tlsAtProxy)
        throw host::SettingsError("refusing to serve on " + options.web.address +
                                  " without TLS: sign-in tokens and session cookies would cross the network "
                                  "unprotected; give --tls-certificate and --tls-key, or --tls-at-proxy behind a "
                                  "proxy that speaks TLS");
    if (!certificate.empty())
        options.web.tls = std::make_shared<boost::asio::ssl::context>(server::http::tlsServerContext(certificate, key));
    // Also true when this process speaks plain HTTP behind the proxy, because the browser still
    // sees an https address.
    options.web.httpsPage = options.web.tls || tlsAtProxy;
    return options;
}

}  // namespace zweb
