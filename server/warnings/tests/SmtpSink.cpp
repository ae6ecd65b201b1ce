/*
 * Plays an SMTP server on a loopback port for tests, recording the messages and logins it
 * receives. The constructor opens the port and starts one thread; serve accepts clients one after
 * another and converse answers each until it quits or leaves. Messages, logins and behaviour are
 * shared with the test's thread under mutex_. The destructor wakes the thread through a pipe that
 * every wait also watches.
 */
#include "SmtpSink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace server::warnings::fixtures {

namespace {

// MSG_NOSIGNAL keeps a client that has hung up from killing the test process with SIGPIPE. The
// result is ignored because the next readLine notices the loss.
void sendText(int client, const std::string& text) { (void)!::send(client, text.data(), text.size(), MSG_NOSIGNAL); }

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

// The port is left at 0 so that the system picks a free one, and getsockname then reads it back.
// The thread starts last because it uses the listener and the pipe at once.
SmtpSink::SmtpSink(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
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

std::string SmtpSink::url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }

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

// While one client is being served, others wait in the listen queue.
void SmtpSink::serve() {
    while (true) {
        pollfd fds[] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        // The stop pipe is checked before accepting, so stopping wins over a waiting client.
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        // A client may disappear between poll and accept; that does not end the sink.
        if (client < 0) continue;
        converse(client);
        ::close(client);
    }
}

// Reads one CRLF-ended line; false when the client left or the sink is stopping.
bool SmtpSink::readLine(int client, std::string& buffer, std::string& line) {
    while (true) {
        // `buffer` carries bytes over between calls, so commands sent together are returned one at
        // a time: "NOOP\r\nQU" yields "NOOP" and keeps "QU" until the rest arrives.
        if (const auto end = buffer.find("\r\n"); end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            return true;
        }
        pollfd fds[] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) return false;
        char chunk[4096];
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        // 0 means the client closed the connection, a negative value an error.
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Handles any number of messages on one connection, with `message` as the one being built.
void SmtpSink::converse(int client) {
    const Behaviour behaviour = [this] {
        const std::lock_guard lock(mutex_);
        return behaviour_;
    }();
    std::string buffer, line;
    // Sends no greeting and swallows whatever comes, which leaves the client to run into its own
    // timeout.
    if (behaviour.silent) {
        while (readLine(client, buffer, line)) {
        }
        return;
    }
    const bool authRequired = !behaviour.user.empty();
    // Without a configured user, mail is accepted with no login.
    bool authenticated = !authRequired;
    Message message;
    sendText(client, "220 sink ESMTP\r\n");
    while (readLine(client, buffer, line)) {
        if (startsWithCommand(line, "EHLO")) {
            // AUTH PLAIN is offered only when a login is required. STARTTLS is not offered, so a
            // client that merely tries for TLS continues in plain text.
            sendText(client,
                     authRequired ? "250-sink\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n" : "250-sink\r\n250 8BITMIME\r\n");
        } else if (startsWithCommand(line, "HELO")) {
            sendText(client, "250 sink\r\n");
        } else if (startsWithCommand(line, "AUTH PLAIN")) {
            // Skips the ten characters of "AUTH PLAIN" and the space. A client may also send the
            // command alone and its credentials on the next line, after the 334 reply.
            std::string encoded = line.size() > 11 ? line.substr(11) : std::string{};
            if (encoded.empty()) {
                sendText(client, "334 \r\n");
                if (!readLine(client, buffer, encoded)) return;
            }
            const std::string login = plainLogin(encoded);
            {
                const std::lock_guard lock(mutex_);
                // Recorded before the check, so refused logins are visible to the test too.
                logins_.push_back(login);
            }
            authenticated = login == behaviour.user + ":" + behaviour.password;
            sendText(client, authenticated ? "235 2.7.0 accepted\r\n" : "535 5.7.8 authentication failed\r\n");
        } else if (startsWithCommand(line, "MAIL FROM:")) {
            if (!authenticated) {
                sendText(client, "530 5.7.0 authentication required\r\n");
                continue;
            }
            // Starts afresh, so recipients and text of an earlier message on this connection do
            // not leak into this one.
            message = Message{between(line, '<', '>'), {}, {}};
            sendText(client, "250 ok\r\n");
        } else if (startsWithCommand(line, "RCPT TO:")) {
            const std::string recipient = between(line, '<', '>');
            const bool refused = behaviour.refusedRecipients.contains(recipient);
            // A refused recipient is left out of the record, but the conversation goes on and the
            // client decides whether to continue.
            if (!refused) message.recipients.push_back(recipient);
            sendText(client, refused ? "550 5.1.1 mailbox unavailable\r\n" : "250 ok\r\n");
        } else if (startsWithCommand(line, "DATA")) {
            sendText(client, "354 end with a dot\r\n");
            while (true) {
                if (!readLine(client, buffer, line)) return;
                if (line == ".") break;
                // SMTP clients double a dot at the start of a line so that it is not taken for the
                // end; one is removed here, turning "..x" back into ".x". The line end that
                // readLine cut off is restored.
                message.data += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
            }
            {
                const std::lock_guard lock(mutex_);
                // Stored before the reply, so once the client has its 250 the test finds the
                // message in messages().
                messages_.push_back(message);
            }
            sendText(client, "250 ok queued\r\n");
        } else if (startsWithCommand(line, "RSET") || startsWithCommand(line, "NOOP")) {
            sendText(client, "250 ok\r\n");
        } else if (startsWithCommand(line, "QUIT")) {
            sendText(client, "221 bye\r\n");
            return;
        } else {
            // An unknown command is refused without closing the connection.
            sendText(client, "502 command not implemented\r\n");
        }
    }
}

}  // namespace server::warnings::fixtures
