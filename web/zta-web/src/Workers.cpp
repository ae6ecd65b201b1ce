/*
 * Starts worker processes through a helper process forked early, which loads the package once so
 * that each worker inherits it by fork. For each session the host makes a socket pair, sends one
 * end with the session's start over the control socket, and keeps the other. No reply comes back:
 * a worker that fails to start shows only as a closed socket.
 */
#include "Workers.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include <host/Package.h>

namespace zweb {

namespace {

// One request: the session's start as JSON, with the worker's socket passed along.
void sendRequest(int control, const std::string& text, int socket) {
    iovec data{const_cast<char*>(text.data()), text.size()};
    // CMSG_FIRSTHDR below reads this buffer as a cmsghdr, hence the alignment.
    alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = room;
    message.msg_controllen = sizeof room;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &socket, sizeof(int));
    // MSG_NOSIGNAL turns a vanished starter into an error return instead of a SIGPIPE.
    if (::sendmsg(control, &message, MSG_NOSIGNAL) < 0) throw std::runtime_error("the worker starter is gone");
}

// The next request, or false once the web host is gone.
bool receiveRequest(int control, std::string& text, int& socket) {
    // A request has to fit in this buffer, as the rest of a longer record is dropped.
    char buffer[4096];
    iovec data{buffer, sizeof buffer};
    alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = room;
    message.msg_controllen = sizeof room;
    const ssize_t got = ::recvmsg(control, &message, 0);
    if (got <= 0) return false;
    text.assign(buffer, static_cast<std::size_t>(got));
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    socket = -1;
    if (header && header->cmsg_type == SCM_RIGHTS) std::memcpy(&socket, CMSG_DATA(header), sizeof(int));
    return true;
}

// Leaves only through _exit, so the forked child never returns into the host's code or runs its
// exit handlers.
[[noreturn]] void serveRequests(int control, const std::filesystem::path& file) {
    ::signal(SIGCHLD, SIG_IGN);  // workers are reaped by the system
    ::signal(SIGPIPE, SIG_IGN);
    try {
        host::Package package(file);
        std::string text;
        int socket = -1;
        while (receiveRequest(control, text, socket)) {
            if (socket < 0) continue;
            // If the fork fails, closing the socket below drops the worker's last end, and the
            // host sees its own end close.
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(control);
                // Parsed in the worker, so a bad request ends that worker and not the starter.
                const auto request = nlohmann::json::parse(text);
                const WorkerStart start{request.value("branch", ""), request.value("token", "")};
                ::_exit(runWorker(socket, start, package));
            }
            ::close(socket);
        }
    } catch (const std::exception& error) {
        std::cerr << "zta-web: the worker starter stopped: " << error.what() << "\n";
        ::_exit(1);
    }
    ::_exit(0);
}

}  // namespace

Workers::Workers(const std::filesystem::path& package) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        throw std::runtime_error("cannot make the worker starter's socket");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the worker starter");
    // The child must drop the host's end, or its own copy would keep recvmsg from ever reporting
    // the close.
    if (pid_ == 0) {
        ::close(pair[0]);
        serveRequests(pair[1], package);
    }
    ::close(pair[1]);
    control_ = pair[0];
}

// Closing comes first: the starter leaves its loop only then, and waitpid would otherwise block.
Workers::~Workers() {
    ::close(control_);  // the starter sees the end and stops; running workers end with their sockets
    ::waitpid(pid_, nullptr, 0);
}

int Workers::start(const WorkerStart& start) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw std::runtime_error("cannot make a worker's socket");
    // Until the send succeeds nobody else owns either end, so both are closed on any exception.
    try {
        sendRequest(control_, nlohmann::json{{"branch", start.branch}, {"token", start.accessToken}}.dump(), pair[1]);
    } catch (...) {
        ::close(pair[0]);
        ::close(pair[1]);
        throw;
    }
    ::close(pair[1]);
    return pair[0];
}

}  // namespace zweb
