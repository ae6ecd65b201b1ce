#include "host/net/NetConnection.h"

#include <httplib.h>

#include "host/Settings.h"

namespace host {

namespace {

constexpr time_t connectTimeoutSeconds = 5;

std::string describe(httplib::Error error, std::chrono::seconds readTimeout) {
    switch (error) {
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
    auto client = std::make_unique<httplib::Client>(Host, Port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(connectTimeoutSeconds);
    client->set_read_timeout(ReadTimeout);
    client->set_write_timeout(ReadTimeout);
    const auto health = client->Get("/health");
    if (!health) throw NetError("cannot connect: " + describe(health.error(), ReadTimeout));
    if (health->status != 200)
        throw NetError("cannot connect: the server answered with HTTP status " + std::to_string(health->status));
    client_ = std::move(client);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>&& args) {
    return Call(method, args);
}

wire::CallReply TNetConnection::Call(const std::string& method, std::vector<wire::Argument>& args) {
    if (!Connected()) {
        try {
            connect();
        } catch (const NetError& e) {
            throw NetError(where() + ", method " + method + ": " + e.what());
        }
    }
    // cpp-httplib checks a kept-alive socket before each request and opens a new one when the
    // server has closed it meanwhile; it never sends a request twice.
    const std::string call = where() + ", method " + method;

    httplib::Headers headers;
    if (const auto& token = hostSettings().accessToken; !token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    const auto answer =
        client_->Post("/" + ServerName, headers, wire::encodeRequest({method, args}), "application/json");
    if (!answer) {
        Close();
        throw NetError(call + ": " + describe(answer.error(), ReadTimeout));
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
