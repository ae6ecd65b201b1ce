/*
 * Forks a child whose standard output is a pipe, and gives the parent that output line by line.
 * readLine keeps bytes read past a line's end in pending_ for the next call. The child is reaped
 * once, by wait or by the destructor, and pid_ tells which.
 */
#include "Process.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

Process::Process(const std::string& program, const std::vector<std::string>& args) : program_(program) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe for " + program);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + program);
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails: the constructor has succeeded by then, so readLine or
        // wait reports it.
        _exit(127);
    }
    // With this write end still open here, read would not see the end of output after the child's
    // exit.
    close(out[1]);
    output_ = out[0];
}

Process::~Process() {
    if (output_ >= 0) close(output_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string Process::readLine() {
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[4096];
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0)
            throw std::runtime_error(program_ + " ended without a line" + (pending_.empty() ? "" : ": " + pending_));
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

void Process::wait() {
    int status = 0;
    const bool ended = waitpid(pid_, &status, 0) == pid_;
    // Cleared before any throw, so that the destructor does not signal a reaped process id.
    pid_ = -1;
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(program_ + " failed");
}

unsigned short listeningPort(const std::string& firstLine) {
    const auto at = firstLine.find("listening on ");
    const auto colon = at == std::string::npos ? at : firstLine.find(':', at);
    if (colon == std::string::npos) throw std::runtime_error("no port in \"" + firstLine + "\"");
    return static_cast<unsigned short>(std::stoi(firstLine.substr(colon + 1)));
}
