/*
 * Calls named methods on a server over HTTP or HTTPS, with the arguments and the reply encoded by
 * the wire functions. connect builds a client and keeps it in client_ once the server's health
 * check succeeds; Open does this ahead of time, and call does it on demand. A failed request or an
 * unreadable reply drops client_, so the next call connects afresh. The TLS choice in tls_ is made
 * in connect and read again whenever an access token is about to be sent.
 */
#include "host/net/NetConnection.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/x509.h>

#include "host/Settings.h"
#include "host/Texts.h"

namespace host {

namespace {

constexpr time_t connectTimeoutSeconds = 5;

// An address whose traffic never leaves the machine: localhost, 127.0.0.0/8 or ::1.
bool loopback(const std::string& host) {
    // This is the one name accepted; other names are not resolved and count as remote, even if
    // they lead back to this machine.
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    // inet_pton takes no brackets, so "[::1]", five characters long, is cut to the three of "::1".
    const std::string bare = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// Reads the verification result from the client as well as the error, so the client that failed
// must still exist when this is called.
std::string describe(httplib::Error error, const httplib::Client& client, const std::string& host,
                     std::chrono::seconds readTimeout) {
    switch (error) {
        case httplib::Error::SSLServerVerification:
            // If OpenSSL recorded a reason, its text is used. With X509_V_OK the chain itself
            // passed, and the message names the host instead.
            if (const long reason = client.get_openssl_verify_result(); reason != X509_V_OK)
                return hostText(HostText::NetCertificateRefused, {X509_verify_cert_error_string(reason)});
            return hostText(HostText::NetCertificateRefused, {hostText(HostText::NetCertificateName, {host})});
        case httplib::Error::SSLConnection: return std::string(hostText(HostText::NetNoTls));
        case httplib::Error::SSLLoadingCerts: return std::string(hostText(HostText::NetNoAuthorities));
        case httplib::Error::Connection: return std::string(hostText(HostText::NetUnreachable));
        case httplib::Error::ConnectionTimeout:
            return hostText(HostText::NetConnectTimeout, {std::to_string(connectTimeoutSeconds)});
        case httplib::Error::Read: return hostText(HostText::NetReadFailed, {std::to_string(readTimeout.count())});
        case httplib::Error::Write: return std::string(hostText(HostText::NetWriteFailed));
        default: return hostText(HostText::NetTransportError, {httplib::to_string(error)});
    }
}

}  // namespace

TNetConnection::TNetConnection(std::string serverName) : ServerName(std::move(serverName)) {}

TNetConnection::~TNetConnection() = default;

// Depends on tls_, which connect sets, so the answer is meaningful only once connect has got that
// far.
bool TNetConnection::tokenInClear() const { return !tls_ && !hostSettings().accessToken.empty() && !loopback(Host); }

std::string TNetConnection::where() const {
    return hostText(HostText::NetWhere, {ServerName, Host, std::to_string(Port)});
}

// With ThrowException off, a NetError is swallowed and the caller has to ask Connected() for the
// outcome. Exceptions of other types pass through either way.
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
    // Comes before the address check, so a handler can still fill in Host and Port.
    if (BeforeConnect) BeforeConnect(*this);
    if (Host.empty() || Port <= 0) throw NetError(std::string(hostText(HostText::NetNoAddress)));
    const Settings& settings = hostSettings();
    // Has to be set before tokenInClear() below, which reads it.
    tls_ = settings.serverTls;
    // A bare IPv6 address needs brackets, or its colons would run into the port: "::1" with port
    // 8080 becomes "[::1]:8080".
    const std::string address = Host.find(':') != std::string::npos && Host.front() != '[' ? "[" + Host + "]" : Host;
    auto client =
        std::make_unique<httplib::Client>((tls_ ? "https://" : "http://") + address + ":" + std::to_string(Port));
    if (tokenInClear()) throw NetError(std::string(hostText(HostText::NetTokenInClear)));
    if (tls_) {
        client->enable_server_certificate_verification(true);
        if (!settings.serverCaFile.empty()) client->set_ca_cert_path(settings.serverCaFile);
    }
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(connectTimeoutSeconds);
    client->set_read_timeout(ReadTimeout);
    client->set_write_timeout(ReadTimeout);
    // Constructing the client opens no socket; this request makes the connection and shows that
    // the server answers.
    const auto health = client->Get("/health");
    if (!health)
        throw NetError(hostText(HostText::NetCannotConnect, {describe(health.error(), *client, Host, ReadTimeout)}));
    if (health->status != 200)
        throw NetError(hostText(HostText::NetCannotConnect,
                                {hostText(HostText::NetHttpStatus, {std::to_string(health->status)})}));
    // Reached only after a 200, so a failed attempt does not put a half-checked client in place.
    client_ = std::move(client);
}

// For temporary arguments: the values the server sends back are in the reply's vars, as the
// argument list itself is gone after the call.
wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>&& args) {
    return call(method, args, nullptr);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>& args) {
    return call(method, args, nullptr);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>&& args,
                                     wire::PacketSink& resultRows) {
    return call(method, args, &resultRows);
}

// Shared by the public overloads; a null resultRows means the rows are decoded into the reply
// instead of going to a sink. Unlike Open, it throws on failure whatever ThrowException says. A
// reply that is not ok is returned as it is, with args unchanged, for the caller to examine.
wire::CallReply TNetConnection::call(const std::string& method, std::vector<wire::Argument>& args,
                                     wire::PacketSink* resultRows) {
    const std::string call = hostText(HostText::NetMethod, {where(), method});
    const auto open = [&] {
        try {
            connect();
        } catch (const NetError& e) {
            throw NetError(call + ": " + e.what());
        }
    };
    // Noted before connecting, because only a connection kept from earlier may be resent on below;
    // a write failure on a fresh one is reported at once.
    const bool reused = Connected();
    if (!reused) open();

    httplib::Headers headers;
    if (const auto& token = hostSettings().accessToken; !token.empty()) {
        // Repeated here because the token is read anew for each call: one set after a plain
        // connection was opened would get past the check in connect.
        if (tokenInClear()) throw NetError(call + ": " + std::string(hostText(HostText::NetTokenInClear)));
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
        // The reason must be read before Close(), which destroys the client that describe
        // inspects.
        const std::string reason = describe(answer.error(), *client_, Host, ReadTimeout);
        Close();
        throw NetError(call + ": " + reason);
    }

    wire::CallReply reply;
    try {
        // The HTTP status is not tested: a readable body counts as a reply whatever the status,
        // which appears only in the message for an unreadable one.
        reply = resultRows ? wire::decodeReply(answer->body, *resultRows) : wire::decodeReply(answer->body);
    } catch (const wire::WireError& e) {
        Close();
        throw NetError(call + ": " + hostText(HostText::NetUnreadable, {std::to_string(answer->status), e.what()}));
    }
    if (reply.ok) {
        // The server must return one value per argument. Two arguments answered by one value raise
        // an error and leave args as they were; otherwise the returned values replace them.
        if (reply.vars.size() != args.size())
            throw NetError(
                call + ": " +
                hostText(HostText::NetArgumentCount, {std::to_string(reply.vars.size()), std::to_string(args.size())}));
        args = reply.vars;
    }
    return reply;
}

}  // namespace host
