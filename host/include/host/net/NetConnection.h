#pragma once
// TNetConnection: a connection to one module of the application server, whose methods are called
// by name with their arguments (docs/protocol.md).
//
// Open runs BeforeConnect (where a screen sets Host and Port) and opens a kept-alive HTTP
// connection to the server. With ThrowException off a failed Open raises nothing and leaves the
// connection closed. Call sends a method with its arguments and the host's access token, and
// returns the server's reply; a failure the server reports is a reply, not an exception, and on a
// good reply the arguments take the values the server left them (var arguments come back changed).
// A call over a closed connection opens it first. A call that cannot be sent, is broken off or gets
// no readable answer raises NetError naming the server and the method, and closes the connection.
// A call is sent once: it is never repeated by itself, as it may have reached the server. A
// kept-alive connection that the server closed while idle is reopened before the call is sent (or,
// when the call could not be written on it at all, reopened and the call written there).
//
// With the host setting server_tls on, the connection speaks HTTPS and the server's certificate
// must come from the authority of server_ca_file (or the system's store) and be made out to Host;
// otherwise the connection fails naming the server and the reason. The access token is never sent
// over plain HTTP to an address other than loopback: such a call fails before anything is sent.

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "wire/Call.h"

namespace httplib {
class Client;
}

namespace host {

struct NetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TNetConnection {
public:
    explicit TNetConnection(std::string serverName = {});
    ~TNetConnection();
    TNetConnection(const TNetConnection&) = delete;
    TNetConnection& operator=(const TNetConnection&) = delete;

    std::string ServerName;  // the module, e.g. "ZTA07300.rdmParamCQ"
    std::string Host;
    int Port = 0;
    bool ThrowException = true;
    std::function<void(TNetConnection& sender)> BeforeConnect;
    // How long a call waits for the server's answer before it fails.
    std::chrono::seconds ReadTimeout{60};

    void Open();
    void Close();
    bool Connected() const { return client_ != nullptr; }

    wire::CallReply Call(const std::string& method, std::vector<wire::Argument>& args);
    wire::CallReply Call(const std::string& method, std::vector<wire::Argument>&& args = {});
    // Call, a result packet's values read into the sink as they are decoded (wire::decodeReply):
    // the reply's result is then that packet without its rows.
    wire::CallReply Call(const std::string& method, std::vector<wire::Argument>&& args, wire::PacketSink& resultRows);

private:
    // "ZTA07300.rdmParamCQ at 127.0.0.1:8080", the start of every error message.
    std::string where() const;
    // Runs BeforeConnect and opens the connection; throws NetError with the reason.
    void connect();
    // Both forms of Call; a result packet's rows go to `resultRows` when there is one.
    wire::CallReply call(const std::string& method, std::vector<wire::Argument>& args, wire::PacketSink* resultRows);
    // Whether the access token would travel unencrypted off this machine.
    bool tokenInClear() const;

    std::unique_ptr<httplib::Client> client_;
    bool tls_ = false;  // as the settings were when the connection was opened
};

}  // namespace host
