// zta-web: the screen in a web browser. Serves the page and its sign-in, and runs each signed-in
// session's screen in a worker process of its own, started from a prepared process that loaded the
// screen package before the host opened any connection.
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>

#include <host/Settings.h>

#include "Logins.h"
#include "WebHost.h"
#include "Workers.h"

namespace {

const char* const usage = R"(usage: zta-web [options]

  --address=ADDRESS     where to serve (default 127.0.0.1; only loopback: no TLS yet)
  --port=PORT           the port (default 8280; 0: any free one, printed at start)
  --users-file=FILE     zta-server's users file: its users sign in with their name and token
  --token-file=FILE     a file whose first line is the one token of a single-user setup
  --max-workers=N       sessions' screens open at once, in all (default 100)
  --max-workers-per-user=N
                        and of one user (default 4)
  --reconnect-grace=SECONDS
                        how long a tab's screen waits for its page after the
                        connection dropped, unsaved edits and all (default 600)
  --client-dir=DIR      the browser's files (default: those built with zta-web)
  --package=FILE        the screen package (default: the one built with zta-web)
  and the host's settings, as zta-host takes them: --settings=FILE, --branch=CODE,
  --server-host=HOST, --server-port=PORT, --server-tls=on, --database=TEXT, --report-dir=DIR
  --help
)";

struct Options {
    zweb::WebHostConfig web{.clientDir = ZTA_WEB_CLIENT_DIR};
    std::string usersFile;
    std::string token;
    std::string package = ZTA_BUILT_PACKAGE;
};

std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) throw host::SettingsError("cannot read a token from " + file);
    return line;
}

Options readOptions(const std::vector<std::string>& args) {
    Options options;
    for (const std::string& arg : args) {
        const auto equals = arg.find('=');
        const std::string key = arg.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : arg.substr(equals + 1);
        if (key == "--address")
            options.web.address = value;
        else if (key == "--port")
            options.web.port = static_cast<unsigned short>(std::stoi(value));
        else if (key == "--users-file")
            options.usersFile = value;
        else if (key == "--token-file")
            options.token = firstLine(value);
        else if (key == "--max-workers")
            options.web.maxWorkers = std::stoi(value);
        else if (key == "--max-workers-per-user")
            options.web.maxWorkersPerUser = std::stoi(value);
        else if (key == "--reconnect-grace")
            options.web.reconnectGrace = std::chrono::seconds(std::stoi(value));
        else if (key == "--client-dir")
            options.web.clientDir = value;
        else if (key == "--package")
            options.package = value;
        else
            throw host::SettingsError("unknown option " + arg);
    }
    const auto address = boost::asio::ip::make_address(options.web.address);
    if (!address.is_loopback())
        throw host::SettingsError(
            "zta-web serves only on loopback until it speaks TLS: sign-in tokens would cross "
            "the network unprotected");
    return options;
}

// Each open screen holds two files here, its page's socket and its worker's: the soft limit many
// systems start a service with (1024) would refuse screens at about 500. The hard limit is the
// system's word on what this process may hold.
void raiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);  // on failure the limit stays as it was
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--help") {
            std::cout << usage;
            return 0;
        }
    Options options;
    try {
        options = readOptions(host::applyOptions(host::hostSettings(), args));
    } catch (const std::exception& error) {
        std::cerr << "zta-web: " << error.what() << "\n" << usage;
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    try {
        zweb::Workers workers(options.package);  // before any thread or connection
        raiseOpenFileLimit();                    // after: a worker holds only a few files
        zweb::Logins logins(options.usersFile, options.token, host::hostSettings().branch);
        boost::asio::io_context io;
        zweb::WebHost web(io, options.web, logins, workers);
        boost::asio::signal_set stop(io, SIGINT, SIGTERM);
        stop.async_wait([&io](auto, int) { io.stop(); });
        std::cout << "zta-web listening on http://" << options.web.address << ":" << web.port() << "/" << std::endl;
        io.run();
    } catch (const std::exception& error) {
        std::cerr << "zta-web: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
