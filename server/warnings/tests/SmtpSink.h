#pragma once
// A small SMTP server on a loopback port for tests: speaks enough SMTP for libcurl, records what it
// receives, and can refuse recipients or logins, or keep silent to make a client wait.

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
    };

    SmtpSink();
    explicit SmtpSink(Behaviour behaviour);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    std::string url() const;
    // How the next connections are answered.
    void behave(Behaviour behaviour);
    std::vector<Message> messages() const;
    std::vector<std::string> logins() const;  // "user:password" of every AUTH attempt

private:
    void serve();
    void converse(int client);
    bool readLine(int client, std::string& buffer, std::string& line);

    Behaviour behaviour_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::vector<std::string> logins_;
    std::thread thread_;
};

std::string decodeBase64(const std::string& text);

}  // namespace server::warnings::fixtures
