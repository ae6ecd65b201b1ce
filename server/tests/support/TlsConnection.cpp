/*
 * Speaks TLS to a server on the loopback address through OpenSSL, one step at a time. The
 * constructor makes the TCP connection only, and handshake() has to come before anything is sent
 * or read, because it also turns the blocking socket non-blocking. From then on answerStatus() and
 * endWithin() share one pattern: wait in readable() until a fixed deadline, read, and go round
 * again.
 */
#include "TlsConnection.h"

#include "RawConnection.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace server::testing {

TlsConnection::TlsConnection(unsigned short port) : fd_(connectToLoopback(port)) {
    context_ = SSL_CTX_new(TLS_client_method());
    ssl_ = SSL_new(context_);  // the test certificate is not checked: the tests are about the transport
    SSL_set_fd(ssl_, fd_);
}

TlsConnection::~TlsConnection() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
    ::close(fd_);
}

void TlsConnection::handshake() {
    if (SSL_connect(ssl_) != 1) throw std::runtime_error("the TLS handshake failed");
    // From now on a read takes what came and waits in poll only, with a deadline.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void TlsConnection::send(const std::string& bytes) {
    if (SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) != static_cast<int>(bytes.size()))
        throw std::runtime_error("send failed");
}

bool TlsConnection::readable(std::chrono::steady_clock::time_point deadline) const {
    // Bytes OpenSSL has already decrypted no longer show on the socket, so poll alone could wait
    // beside them until the deadline.
    if (SSL_pending(ssl_) > 0) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // A negative timeout makes poll wait for ever, hence the check that time is left.
    return left.count() > 0 && ::poll(&p, 1, static_cast<int>(left.count())) > 0;
}

int TlsConnection::answerStatus(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (const int status = takeAnswer(pending_)) return status;
        if (!readable(deadline)) return 0;
        char buffer[4096];
        const int n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n <= 0 && SSL_get_error(ssl_, n) == SSL_ERROR_WANT_READ) continue;  // a session ticket
        if (n <= 0) return 0;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

TlsConnection::End TlsConnection::endWithin(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (!readable(deadline)) return End::StillOpen;
        char buffer[4096];
        const int n = SSL_read(ssl_, buffer, sizeof buffer);
        // A TLS record without application data gives WANT_READ, which is no end.
        const int error = n > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, n);
        if (error == SSL_ERROR_NONE || error == SSL_ERROR_WANT_READ) continue;
        return error == SSL_ERROR_ZERO_RETURN ? End::CloseNotify : End::WithoutCloseNotify;
    }
}

}  // namespace server::testing
