/*
 * Sends raw bytes over a loopback socket and reads back just enough HTTP to find where each answer
 * ends. Received bytes collect in a buffer until a whole answer can be cut from its front, and any
 * surplus stays there for the next call. Waiting for the server to close discards whatever
 * arrives, so answers that matter must be taken before that.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace server::testing {

int connectToLoopback(unsigned short port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The descriptor is closed before throwing, since no object owns it yet.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    return fd;
}

int takeAnswer(std::string& pending) {
    const auto headerEnd = pending.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return 0;
    const auto lengthAt = pending.find("Content-Length: ");
    // The 16 skips "Content-Length: ". A match beyond the header end belongs to the body and
    // counts as no length, as does no match.
    const std::size_t length = lengthAt < headerEnd ? std::stoul(pending.substr(lengthAt + 16)) : 0;
    if (pending.size() < headerEnd + 4 + length) return 0;
    // The status follows the nine characters of "HTTP/1.1 ".
    const int status = std::stoi(pending.substr(9, 3));
    pending.erase(0, headerEnd + 4 + length);
    return status;
}

RawConnection::RawConnection(unsigned short port) : fd_(connectToLoopback(port)) {
    // Small pieces, such as half a request, leave at once instead of being held back to be merged.
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RawConnection::~RawConnection() { ::close(fd_); }

void RawConnection::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and could end
        // the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("send failed");
        sent += static_cast<std::size_t>(n);
    }
}

int RawConnection::answerStatus(std::chrono::milliseconds within) {
    // A fixed deadline keeps slowly arriving bytes from extending the wait.
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (const int status = takeAnswer(pending_)) return status;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return 0;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return 0;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool RawConnection::closedByServer(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        // Both an orderly close (0) and a reset (negative) count as closed.
        if (n <= 0) return true;
    }
}

std::string RawConnection::get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

}  // namespace server::testing
