#include "SmtpSink.h"

#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace server::warnings::fixtures {

// One client's socket, through TLS when the sink speaks it.
struct SmtpSink::Connection {
    int fd = -1;
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{nullptr, SSL_CTX_free};
    std::unique_ptr<SSL, decltype(&SSL_free)> tls{nullptr, SSL_free};

    // False when the TLS handshake failed (the client refused the certificate, say).
    bool open(const Behaviour& behaviour) {
        if (behaviour.tlsCertificate.empty()) return true;
        context.reset(SSL_CTX_new(TLS_server_method()));
        if (!context || SSL_CTX_use_certificate_chain_file(context.get(), behaviour.tlsCertificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context.get(), behaviour.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the SMTP sink cannot load its certificate");
        tls.reset(SSL_new(context.get()));
        SSL_set_fd(tls.get(), fd);
        return SSL_accept(tls.get()) == 1;
    }
    void send(const std::string& text) {
        if (tls)
            SSL_write(tls.get(), text.data(), static_cast<int>(text.size()));
        else
            (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }
    bool pending() const { return tls && SSL_pending(tls.get()) > 0; }
    ssize_t receive(char* buffer, std::size_t size) {
        if (tls) return SSL_read(tls.get(), buffer, static_cast<int>(size));
        return ::recv(fd, buffer, size, 0);
    }
};

namespace {

// "MAIL FROM:<a@b> SIZE=10" gives "a@b"; a missing bracket gives an empty string.
std::string between(const std::string& line, char open, char close) {
    const auto a = line.find(open), b = line.find(close, a);
    return a == std::string::npos || b == std::string::npos ? std::string{} : line.substr(a + 1, b - a - 1);
}

// Only the line is upper-cased, so `command` must be passed in capitals; "mail from:" then matches
// "MAIL FROM:".
bool startsWithCommand(const std::string& line, const std::string& command) {
    if (line.size() < command.size()) return false;
    for (std::size_t i = 0; i < command.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != command[i]) return false;
    return true;
}

}  // namespace

// Characters outside the alphabet, including the "=" padding, are skipped.
std::string decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0, count = 0;
    for (char c : text) {
        const auto v = alphabet.find(c);
        if (v == std::string::npos) continue;
        bits = bits << 6 | static_cast<unsigned>(v);
        // A byte is written as soon as 8 bits are waiting, and the rest stay for the next one. For
        // "TQ==", 12 bits arrive, the upper 8 give "M" and 4 zero bits are left over.
        if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8) & 0xFF);
    }
    return out;
}

namespace {

// AUTH PLAIN carries "authzid NUL user NUL password".
std::string plainLogin(const std::string& encoded) {
    // Returns "user:password", or an empty string when either NUL is missing; the authorisation
    // identity before the first NUL is dropped.
    const std::string decoded = decodeBase64(encoded);
    const auto first = decoded.find('\0');
    const auto second = decoded.find('\0', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return decoded.substr(first + 1, second - first - 1) + ":" + decoded.substr(second + 1);
}

}  // namespace

SmtpSink::SmtpSink() : SmtpSink(Behaviour{}) {}

SmtpSink::SmtpSink(Behaviour behaviour, unsigned short port) : behaviour_(std::move(behaviour)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(stopPipe_) != 0)
        throw std::runtime_error("the SMTP sink cannot listen on a loopback port");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// The byte in the pipe is not read by anyone, so the pipe stays readable and ends both a running
// conversation and the accept loop. The descriptors are closed after the join, when the thread no
// longer uses them.
SmtpSink::~SmtpSink() {
    (void)!::write(stopPipe_[1], "x", 1);
    thread_.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string SmtpSink::url() const {
    const std::lock_guard lock(mutex_);
    return (behaviour_.tlsCertificate.empty() ? "smtp://127.0.0.1:" : "smtps://127.0.0.1:") + std::to_string(port_);
}

std::string SmtpSink::Message::header(const std::string& name) const {
    const auto start = ("\r\n" + data).find("\r\n" + name + ": ");
    if (start == std::string::npos || start > data.find("\r\n\r\n")) return {};
    std::string value;
    std::size_t at = start + name.size() + 2;
    while (true) {  // unfold continuation lines
        const auto end = data.find("\r\n", at);
        value += data.substr(at, end - at);
        if (data.compare(end + 2, 1, " ") != 0) return value;
        at = end + 3;
    }
}

std::string SmtpSink::Message::body() const {
    const auto start = data.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    const std::string encoded = data.substr(start + 4);
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '=') {
            out += encoded[i];
        } else if (encoded.compare(i + 1, 2, "\r\n") == 0) {
            i += 2;  // a soft line break
        } else if (i + 2 < encoded.size()) {
            out += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

std::size_t SmtpSink::connections() const {
    const std::lock_guard lock(mutex_);
    return connections_;
}

bool SmtpSink::waitForStall(int seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        {
            const std::lock_guard lock(mutex_);
            if (stalled_) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Returns a copy, as the serving thread may append while the test looks at the result.
std::vector<SmtpSink::Message> SmtpSink::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

// Applies from the next connection on; a conversation already running keeps the copy it took at
// its start.
void SmtpSink::behave(Behaviour behaviour) {
    const std::lock_guard lock(mutex_);
    behaviour_ = std::move(behaviour);
}

std::vector<std::string> SmtpSink::logins() const {
    const std::lock_guard lock(mutex_);
    return logins_;
}

void SmtpSink::serve() {
    while (true) {
        pollfd fds[] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
        Connection client;
        client.fd = ::accept(listener_, nullptr, nullptr);
        if (client.fd < 0) continue;
        const Behaviour behaviour = [this] {
            const std::lock_guard lock(mutex_);
            ++connections_;
            return behaviour_;
        }();
        if (client.open(behaviour)) converse(client, behaviour);
        client.tls.reset();
        ::close(client.fd);
    }
}

// Reads whatever comes until the client goes or the sink stops, answering nothing.
void SmtpSink::drain(Connection& client) {
    std::string buffer, line;
    while (readLine(client, buffer, line)) {
    }
}

// Reads one CRLF-ended line; false when the client left or the sink is stopping.
bool SmtpSink::readLine(Connection& client, std::string& buffer, std::string& line) {
    while (true) {
        if (const auto end = buffer.find("\r\n"); end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            return true;
        }
        pollfd fds[] = {{client.fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (!client.pending() && (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))) return false;
        char chunk[4096];
        const ssize_t n = client.receive(chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void SmtpSink::converse(Connection& client, const Behaviour& behaviour) {
    using Stall = Behaviour::Stall;
    std::string buffer, line;
    if (behaviour.silent) return drain(client);
    const auto stall = [&] {
        {
            const std::lock_guard lock(mutex_);
            stalled_ = true;
        }
        drain(client);
    };
    const bool authRequired = !behaviour.user.empty();
    bool authenticated = !authRequired;
    Message message;
    client.send("220 sink ESMTP\r\n");
    while (readLine(client, buffer, line)) {
        if (startsWithCommand(line, "EHLO")) {
            client.send(authRequired ? "250-sink\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n"
                                     : "250-sink\r\n250 8BITMIME\r\n");
        } else if (startsWithCommand(line, "HELO")) {
            client.send("250 sink\r\n");
        } else if (startsWithCommand(line, "AUTH PLAIN")) {
            std::string encoded = line.size() > 11 ? line.substr(11) : std::string{};
            if (encoded.empty()) {
                client.send("334 \r\n");
                if (!readLine(client, buffer, encoded)) return;
            }
            const std::string login = plainLogin(encoded);
            {
                const std::lock_guard lock(mutex_);
                logins_.push_back(login);
            }
            authenticated = login == behaviour.user + ":" + behaviour.password;
            client.send(authenticated ? "235 2.7.0 accepted\r\n" : "535 5.7.8 authentication failed\r\n");
        } else if (startsWithCommand(line, "MAIL FROM:")) {
            if (!authenticated) {
                client.send("530 5.7.0 authentication required\r\n");
                continue;
            }
            message = Message{between(line, '<', '>'), {}, {}};
            client.send("250 ok\r\n");
        } else if (startsWithCommand(line, "RCPT TO:")) {
            const std::string recipient = between(line, '<', '>');
            const bool refused = behaviour.refusedRecipients.contains(recipient);
            if (!refused) message.recipients.push_back(recipient);
            client.send(refused ? "550 5.1.1 mailbox unavailable\r\n" : "250 ok\r\n");
        } else if (startsWithCommand(line, "DATA")) {
            if (behaviour.stall == Stall::AtData) return stall();
            client.send("354 end with a dot\r\n");
            while (true) {
                if (!readLine(client, buffer, line)) return;
                if (line == ".") break;
                message.data += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
            }
            {
                const std::lock_guard lock(mutex_);
                messages_.push_back(message);
            }
            if (behaviour.stall == Stall::AfterMessage) return stall();
            client.send("250 ok queued\r\n");
        } else if (startsWithCommand(line, "RSET") || startsWithCommand(line, "NOOP")) {
            client.send("250 ok\r\n");
        } else if (startsWithCommand(line, "QUIT")) {
            client.send("221 bye\r\n");
            return;
        } else {
            client.send("502 command not implemented\r\n");
        }
    }
}

}  // namespace server::warnings::fixtures
