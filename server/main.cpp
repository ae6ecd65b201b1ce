// zta-server: the application server of the quality-control parameters screen.

#include <csignal>
#include <cstdlib>
#include <chrono>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>

#include "app/Application.h"
#include "app/Options.h"
#include "app/Users.h"
#include "db/Database.h"

namespace {

server::app::LogFormat logFormat = server::app::LogFormat::Text;

void writeLog(const server::app::LogRecord& record) {
    static std::mutex mutex;
    const std::string text = server::app::logLine(logFormat, std::chrono::system_clock::now(), record);
    std::lock_guard lock(mutex);
    std::cerr << text << '\n';
}

void logLine(const std::string& message, server::app::LogLevel level = server::app::LogLevel::Info) {
    writeLog({level, std::nullopt, message});
}

// Every kept-alive connection is a descriptor: allow as many as the system lets this process have.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void reloadUsers(server::app::Application& app, const std::string& usersFile) {
    if (usersFile.empty()) {
        logLine("SIGHUP: no users file to read again");
        return;
    }
    try {
        const std::size_t users = app.reloadUsers();
        logLine("users file " + usersFile + " read again: " + std::to_string(users) + " users");
    } catch (const std::exception& e) {
        logLine(std::string(e.what()) + "; the users read before stay", server::app::LogLevel::Error);
    }
}

// The token goes alone to standard output, once; it is kept nowhere.
int addUser(const std::string& name, const std::string& usersFile) {
    try {
        const std::string token = server::app::addUser(usersFile, name);
        std::cout << token << std::endl;
        std::cerr << "zta-server: user " << name << " added to " << usersFile
                  << "; its token above is shown this once only. A running server takes it after SIGHUP.\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "zta-server: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    server::app::CommandLine command;
    try {
        command =
            server::app::parseCommandLine({argv + 1, argv + argc}, [](const char* name) { return std::getenv(name); });
    } catch (const server::app::UsageError& e) {
        std::cerr << "zta-server: " << e.what() << "\n\n" << server::app::usage();
        return 2;
    }
    if (command.help) {
        std::cout << server::app::usage();
        return 0;
    }
    logFormat = command.logFormat;
    if (!command.addUser.empty()) return addUser(command.addUser, command.config.usersFile);
    command.config.log = writeLog;
    command.config.logCalls = !command.quiet;

    // A client that goes away must not kill the server; SIGINT and SIGTERM (stop) and SIGHUP (read
    // the users file again) are waited for below, so every thread started from here on leaves them
    // blocked.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    raiseDescriptorLimit();

    try {
        server::app::Application app(command.config);
        std::cout << "zta-server listening on " << command.config.http.address << ":" << app.port() << " (database "
                  << db::describe(command.config.database)
                  << (command.config.http.tlsCertificate.empty() ? "" : ", HTTPS")
                  << (command.config.token.empty() && command.config.usersFile.empty() ? "" : ", token required") << ")"
                  << std::endl;
        if (const auto metrics = app.metricsPort())
            std::cout << "zta-server metrics on http://127.0.0.1:" << *metrics << "/metrics" << std::endl;
        int signal = 0;
        while (sigwait(&signals, &signal) == 0 && signal == SIGHUP) reloadUsers(app, command.config.usersFile);
        logLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after the calls in flight");
        app.stop();
        logLine("stopped");
    } catch (const std::exception& e) {
        // A log collector reads a failed start as one more JSON object.
        if (logFormat == server::app::LogFormat::Json)
            logLine(e.what(), server::app::LogLevel::Error);
        else
            std::cerr << "zta-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
