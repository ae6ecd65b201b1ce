#pragma once
// A scripted application server for the failures a real one cannot be made to give: it answers
// the calls of the methods told to fail with a failure reply and passes every other request on to
// the real server behind it.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "http/Server.h"

namespace zta07300::testing {

class ScriptedServer {
public:
    explicit ScriptedServer(unsigned short realServerPort);
    ~ScriptedServer();

    unsigned short port() const { return http_->port(); }
    // Every later call of the method gets a failure reply with the message.
    void fail(const std::string& method, const std::string& message);

private:
    server::http::Response handle(const server::http::Request& request);

    unsigned short realPort_;
    std::mutex mutex_;
    std::map<std::string, std::string> failures_;
    std::unique_ptr<server::http::Server> http_;
};

}  // namespace zta07300::testing
