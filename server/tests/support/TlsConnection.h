#pragma once
// A TLS connection to the server at the level an HTTPS client library hides: when the handshake
// starts, half a request, and how the server ends the connection.

#include <chrono>
#include <string>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace server::testing {

class TlsConnection {
public:
    // Opens the TCP connection only; the handshake waits for handshake().
    explicit TlsConnection(unsigned short port);
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    void handshake();  // throws when it fails
    void send(const std::string& bytes);
    // The status of the next answer (its body is read and dropped), or 0 when none came whole
    // within the time.
    int answerStatus(std::chrono::milliseconds within = std::chrono::seconds(10));

    enum class End { StillOpen, CloseNotify, WithoutCloseNotify };
    // How the server ends the connection within the time; what it sends before is dropped.
    End endWithin(std::chrono::milliseconds within);

private:
    bool readable(std::chrono::steady_clock::time_point deadline) const;

    int fd_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    std::string pending_;
};

}  // namespace server::testing
