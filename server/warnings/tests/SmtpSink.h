#pragma once
// A small SMTP server on a loopback port for tests: speaks enough SMTP for libcurl, records what it
// receives, and can refuse recipients or logins, keep silent to make a client wait, stop answering
// half-way through a message, or speak TLS from the first byte (smtps).

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace server::warnings::fixtures {

class SmtpSink {
public:
    struct Behaviour {
        std::set<std::string> refusedRecipients;  // answered with 550
        std::string user;                         // when set, AUTH PLAIN is offered and required
        std::string password;
        bool silent = false;  // accepts connections and never answers
        // Where the sink stops answering and keeps reading until the client goes: never, at the
        // DATA command, or after the message's final dot (the message is recorded unanswered).
        enum class Stall { Never, AtData, AfterMessage } stall = Stall::Never;
        // With both, every connection speaks TLS with this certificate (PEM files), as on smtps://.
        std::string tlsCertificate;
        std::string tlsKey;

        static Behaviour refusing(std::set<std::string> recipients) {
            Behaviour b;
            b.refusedRecipients = std::move(recipients);
            return b;
        }
        static Behaviour requiringLogin(std::string user, std::string password) {
            Behaviour b;
            b.user = std::move(user);
            b.password = std::move(password);
            return b;
        }
        // Speaking TLS with server.pem and server.key of a folder scripts/test-certificates.sh made.
        static Behaviour speakingTls(const std::string& certificates) {
            Behaviour b;
            b.tlsCertificate = certificates + "/server.pem";
            b.tlsKey = certificates + "/server.key";
            return b;
        }
        static Behaviour neverAnswering() {
            Behaviour b;
            b.silent = true;
            return b;
        }
    };
    struct Message {
        std::string from;
        std::vector<std::string> recipients;
        std::string data;  // as the client meant it: dot-stuffing removed, CRLF line ends
        // The text after the header, quoted-printable decoded, with CRLF line ends.
        std::string body() const;
        // The value of a header, continuation lines unfolded; empty when there is none.
        std::string header(const std::string& name) const;
    };

    SmtpSink();
    // On `port` of 127.0.0.1, or any free one.
    explicit SmtpSink(Behaviour behaviour, unsigned short port = 0);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    // smtp:// or, speaking TLS, smtps:// on 127.0.0.1.
    std::string url() const;
    // How the next connections are answered.
    void behave(Behaviour behaviour);
    std::vector<Message> messages() const;
    std::vector<std::string> logins() const;  // "user:password" of every AUTH attempt
    std::size_t connections() const;          // connections accepted so far
    // Waits up to `seconds` until the sink stalls as its behaviour says; false when it did not.
    bool waitForStall(int seconds) const;

    struct Connection;

private:
    void serve();
    void converse(Connection& client, const Behaviour& behaviour);
    bool readLine(Connection& client, std::string& buffer, std::string& line);
    void drain(Connection& client);

    Behaviour behaviour_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::vector<std::string> logins_;
    std::size_t connections_ = 0;
    bool stalled_ = false;
    std::thread thread_;
};

std::string decodeBase64(const std::string& text);

}  // namespace server::warnings::fixtures
