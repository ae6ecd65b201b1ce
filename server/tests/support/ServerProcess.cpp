/*
 * Runs the server executable as a child process and talks to it through a pipe, a log file and
 * signals. The constructor forks, sends standard output to the pipe and standard error to the log,
 * and blocks until the first line tells the port. From then on pid_ marks a child that still has
 * to be waited for, and stop sets it to -1. runServerToEnd is for runs that end by themselves, and
 * gathers both outputs in one text.
 */
#include "ServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace server::testing {

namespace {

[[noreturn]] void exec(const std::vector<std::string>& options, const std::string& executable = {}) {
    std::vector<char*> argv{const_cast<char*>("zta-server")};
    for (const auto& o : options) argv.push_back(const_cast<char*>(o.c_str()));
    argv.push_back(nullptr);
    execv(executable.empty() ? ZTA_SERVER_EXECUTABLE : executable.c_str(), argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffered output copied from the
    // test process; the parent sees status 127.
    _exit(127);
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

int exitStatus(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& options, const std::filesystem::path& logFile,
                             const std::string& executable)
    : logFile_(logFile) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> all = options;
    // Port 0 lets the system pick a free port, which is why the real one has to be read from the
    // first line.
    all.insert(all.end(), {"--port", "0"});
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, STDERR_FILENO);
        ::close(out[0]);
        exec(all, executable);
    }
    ::close(out[1]);
    // A server that hangs at start fails the test after a minute instead of holding it.
    char ch = 0;
    pollfd ready{out[0], POLLIN, 0};
    while (::poll(&ready, 1, 60'000) == 1 && ::read(out[0], &ch, 1) == 1 && ch != '\n') firstLine_ += ch;
    ::close(out[0]);
    const auto colon = firstLine_.find(':', firstLine_.find("listening on "));
    if (firstLine_.find("listening on ") == std::string::npos || colon == std::string::npos) {
        ::kill(pid_, SIGKILL);
        // A server that has already exited still reports its own status here, as the kill cannot
        // change it; one that hung reports -1.
        const int status = exitStatus(pid_);
        pid_ = -1;
        throw std::runtime_error("zta-server did not start (status " + std::to_string(status) + "): " + log());
    }
    port_ = static_cast<unsigned short>(std::stoi(firstLine_.substr(colon + 1)));
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::signal(int number) const {
    if (pid_ >= 0) ::kill(pid_, number);
}

int ServerProcess::stop() {
    // A second call, such as the destructor's after an explicit stop, signals nothing: the pid has
    // been waited for and may belong to another process.
    if (pid_ < 0) return -1;
    ::kill(pid_, SIGTERM);
    const int status = exitStatus(pid_);
    pid_ = -1;
    return status;
}

std::string ServerProcess::log() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::pair<int, std::string> runServerToEnd(const std::vector<std::string>& options) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        exec(options);
    }
    ::close(out[1]);
    // Read to the end before waiting: a child that fills the pipe would block, and waiting for it
    // first would never return.
    std::string text = readAll(out[0]);
    ::close(out[0]);
    return {exitStatus(pid), text};
}

}  // namespace server::testing
