// zta-web: the screen in a web browser. Serves the page and its sign-in, and runs each signed-in
// session's screen in a worker process of its own, started from a prepared process that loaded the
// screen package before the host opened any connection.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <host/Settings.h>

#include "Logins.h"
#include "WebHost.h"
#include "WebMetrics.h"
#include "WebOptions.h"
#include "Workers.h"

namespace {

// A file installed with zta-web (its path relative to the executable's folder), else the one of
// the build tree.
std::string installedOr(const std::string& installed, const std::string& built) {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto path = (executable.parent_path() / installed).lexically_normal();
        if (std::filesystem::exists(path, error)) return path.string();
    }
    return built;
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
            std::cout << zweb::usage;
            return 0;
        }
    zweb::WebOptions options;
    options.web.clientDir = installedOr(ZTA_INSTALLED_CLIENT_DIR, ZTA_BUILT_CLIENT_DIR);
    options.package = installedOr(ZTA_INSTALLED_PACKAGE, ZTA_BUILT_PACKAGE);
    try {
        options = zweb::readWebOptions(host::applyOptions(host::hostSettings(), args), options);
    } catch (const host::SettingsError& error) {
        std::cerr << "zta-web: " << error.what() << "\n" << zweb::usage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "zta-web: " << error.what() << "\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    try {
        zweb::Workers workers(options.package);  // before any thread or connection
        raiseOpenFileLimit();                    // after: a worker holds only a few files
        zweb::Logins logins(options.usersFile, options.token, host::hostSettings().branch);
        zweb::WebMetrics metrics;
        std::optional<zweb::MetricsPort> metricsPort;
        if (options.metricsPort) {
            metricsPort.emplace(*options.metricsPort, metrics);
            std::cout << "zta-web metrics on http://127.0.0.1:" << metricsPort->port() << "/metrics" << std::endl;
        }
        boost::asio::io_context io;
        zweb::WebHost web(io, options.web, logins, workers, metrics);
        boost::asio::signal_set stop(io, SIGINT, SIGTERM);
        stop.async_wait([&io](auto, int) { io.stop(); });
        std::cout << "zta-web listening on " << (options.web.tls ? "https" : "http") << "://" << options.web.address
                  << ":" << web.port() << "/" << std::endl;
        io.run();
    } catch (const std::exception& error) {
        std::cerr << "zta-web: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
