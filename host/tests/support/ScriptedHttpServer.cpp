/*
 * Plays a scripted HTTP server on a thread of its own. The constructor listens and starts the
 * accept loop, which serves one connection until the peer or the script ends it, then closes and
 * counts it. Test and server thread share the script and the closed count under one mutex, while
 * the other counters and the stop flag are atomic. The destructor raises the flag, wakes the loop
 * and joins the thread before it closes the listener.
 */
#include "support/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace host::testing {

namespace {

// Reads one request (headers and a Content-Length body); false when the peer closed.
bool readRequest(int socket, std::string& buffer, std::string& request) {
    // Looks at the buffer before receiving, since the previous read may already have brought in
    // the whole next request.
    for (;;) {
        const auto headersEnd = buffer.find("\r\n\r\n");
        if (headersEnd != std::string::npos) {
            std::size_t length = 0;
            const auto at = buffer.find("Content-Length: ");
            if (at != std::string::npos && at < headersEnd) length = std::stoul(buffer.substr(at + 16));
            // The 4 is the blank line after the headers: with headersEnd 100 and a body of 20, the
            // request is complete at 124 bytes.
            if (buffer.size() >= headersEnd + 4 + length) {
                request = buffer.substr(0, headersEnd + 4 + length);
                // Bytes past this request stay in the buffer, which the caller keeps for the
                // connection's next request.
                buffer.erase(0, request.size());
                return true;
            }
        }
        char chunk[4096];
        const auto n = recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void sendAll(int socket, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed
        // peer into an error return; without it SIGPIPE could end the test process.
        const auto n = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string response(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: keep-alive\r\n\r\n" + body;
}

}  // namespace

ScriptedHttpServer::ScriptedHttpServer(std::string replyBody) : replyBody_(std::move(replyBody)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The zeroed address asks for port 0, so the system picks a free one and getsockname reads it
    // back. Listening starts before the thread does, so a client can connect as soon as the
    // constructor returns.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("the scripted server cannot listen on a loopback port");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { acceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

void ScriptedHttpServer::script(std::deque<Step> steps) {
    std::lock_guard lock(mutex_);
    steps_ = std::move(steps);
}

void ScriptedHttpServer::waitForClosed(int count) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before waiting, so connections closed earlier count too.
    changed_.wait(lock, [&] { return closed_ >= count; });
}

ScriptedHttpServer::Step ScriptedHttpServer::nextStep() {
    std::lock_guard lock(mutex_);
    if (steps_.empty()) return Step::Reply;
    const Step step = steps_.front();
    steps_.pop_front();
    return step;
}

// One connection at a time is enough for one client; the loop ends when the listener is shut down.
void ScriptedHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd fd{listener_, POLLIN, 0};
        // The 50 ms limit brings the loop back to its stop flag even when no client comes.
        if (poll(&fd, 1, 50) <= 0) continue;
        const int socket = accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        ++connections_;
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        serve(socket);
        close(socket);
        // Counted only after close, so whoever waitForClosed releases knows the socket is already
        // closed on this side.
        std::lock_guard lock(mutex_);
        ++closed_;
        changed_.notify_all();
    }
}

void ScriptedHttpServer::serve(int socket) {
    std::string buffer, request;
    while (!stopping_ && readRequest(socket, buffer, request)) {
        // Answered before the counter and the script are touched, so a GET uses up no step.
        if (request.starts_with("GET ")) {
            sendAll(socket, response(R"({"status":"ok"})"));
            continue;
        }
        ++calls_;
        const Step step = nextStep();
        if (step == Step::CloseWithoutReply) return;
        if (step == Step::NeverReply) {
            char ignored[256];
            // Discards whatever still arrives; recv returns 0 or less once the client closes or
            // the connection fails.
            while (recv(socket, ignored, sizeof ignored, 0) > 0) {
            }
            return;
        }
        sendAll(socket, response(replyBody_));
        if (step == Step::ReplyThenClose) return;
    }
}

}  // namespace host::testing
