#include "host/net/NetConnection.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/x509.h>

#include "host/Settings.h"

namespace host {

namespace {

constexpr time_t connectTimeoutSeconds = 5;

constexpr const char* tokenInClearRefusal =
    "the access token is never sent over plain HTTP to another machine; set server_tls = on";

// An address whose traffic never leaves the machine: localhost, 127.0.0.0/8 or ::1.
bool loopback(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    const std::string bare = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string describe(httplib::Error error, const httplib::Client& client, const std::string& host,
                     std::chrono::seconds readTimeout) {
    switch (error) {
        case httplib::Error::SSLServerVerification:
            if (const long reason = client.get_openssl_verify_result(); reason != X509_V_OK)
                return std::string("the server's certificate is refused: ") + X509_verify_cert_error_string(reason);
            return "the server's certificate is refused: it is not made out to " + host;
        case httplib::Error::SSLConnection: return "no TLS connection could be made (is the server serving HTTPS?)";
        case httplib::Error::SSLLoadingCerts: return "the certificate authorities to check the server against cannot be read";
        case httplib::Error::Connection: return "the server cannot be reached";
        case httplib::Error::ConnectionTimeout:
            return "no connection within " + std::to_string(connectTimeoutSeconds) + " s";
        case httplib::Error::Read:
            return "the connection broke off, or no answer came within " + std::to_string(readTimeout.count()) +
                   " s";
        case httplib::Error::Write: return "the call could not be sent";
        default: return "transport error " + httplib::to_string(error);
    }
}

}  // namespace

TNetConnection::TNetConnection(std::string serverName) : ServerName(std::move(serverName)) {}

TNetConnection::~TNetConnection() = default;

bool TNetConnection::tokenInClear() const { return !tls_ && !hostSettings().accessToken.empty() && !loopback(Host); }

std::string TNetConnection::where() const { return ServerName + " at " + Host + ":" + std::to_string(Port); }

void TNetConnection::Open() {
    if (Connected()) return;
    try {
        connect();
    } catch (const NetError& e) {
        if (ThrowException) throw NetError(where() + ": " + e.what());
    }
}

void TNetConnection::Close() { client_.reset(); }

void TNetConnection::connect() {
    if (BeforeConnect) BeforeConnect(*this);
    if (Host.empty() || Port <= 0) throw NetError("no server address is set");
    const Settings& settings = hostSettings();
    tls_ = settings.serverTls;
    const std::string address = Host.find(':') != std::string::npos && Host.front() != '[' ? "[" + Host + "]" : Host;
    auto client = std::make_unique<httplib::Client>((tls_ ? "https://" : "http://") + address + ":" + std::to_string(Port));
    if (tokenInClear()) throw NetError(tokenInClearRefusal);
    if (tls_) {
        client->enable_server_certificate_verification(true);
        if (!settings.serverCaFile.empty()) client->set_ca_cert_path(settings.serverCaFile);
    }
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(connectTimeoutSeconds);
    client->set_read_timeout(ReadTimeout);
    client->set_write_timeout(ReadTimeout);
    const auto health = client->Get("/health");
    if (!health) throw NetError("cannot connect: " + describe(health.error(), *client, Host, ReadTimeout));
    if (health->status != 200)
        throw NetError("cannot connect: the server answered with HTTP status " + std::to_string(health->status));
    client_ = std::move(client);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>&& args) {
    return Call(method, args);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>& args) {
    const std::string call = where() + ", method " + method;
    const auto open = [&] {
        try {
            connect();
        } catch (const NetError& e) {
            throw NetError(where() + ", method " + method + ": " + e.what());
        }
    };
    const bool reused = Connected();
    if (!reused) open();

    httplib::Headers headers;
    if (const auto& token = hostSettings().accessToken; !token.empty()) {
        if (tokenInClear()) throw NetError(call + ": " + tokenInClearRefusal);
        headers.emplace("Authorization", "Bearer " + token);
    }
    const std::string body = wire::encodeRequest({method, args});
    auto answer = client_->Post("/" + ServerName, headers, body, "application/json");
    // cpp-httplib checks a kept-alive socket before each request and opens a new one when the
    // server has closed it meanwhile, but over TLS a close the server announced still looks
    // open: the request then cannot be written. A request not written whole cannot have run, so
    // it is sent once more on a new connection; one that was written is never sent twice.
    if (!answer && answer.error() == httplib::Error::Write && reused) {
        Close();
        open();
        answer = client_->Post("/" + ServerName, headers, body, "application/json");
    }
    if (!answer) {
        const std::string reason = describe(answer.error(), *client_, Host, ReadTimeout);
        Close();
        throw NetError(call + ": " + reason);
    }

    wire::CallReply reply;
    try {
        reply = wire::decodeReply(answer->body);
    } catch (const wire::WireError& e) {
        Close();
        throw NetError(call + ": unreadable answer (HTTP status " + std::to_string(answer->status) + "): " + e.what());
    }
    if (reply.ok) {
        if (reply.vars.size() != args.size())
            throw NetError(call + ": the answer carries " + std::to_string(reply.vars.size()) + " arguments for " +
                           std::to_string(args.size()) + " sent");
        args = reply.vars;
    }
    return reply;
}

}  // namespace host
