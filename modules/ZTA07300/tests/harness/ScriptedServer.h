#pragma once
// A scripted application server for the answers a real one cannot be made to give: it answers the
// calls of the methods told to fail with a failure reply, those of the methods given an answer with
// that answer, and passes every other request on to the real server behind it. It keeps the
// arguments of each method's last call as the screen sent them.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "http/Server.h"
#include "wire/Call.h"

namespace zta07300::testing {

class ScriptedServer {
public:
    explicit ScriptedServer(unsigned short realServerPort);
    ~ScriptedServer();

    unsigned short port() const { return http_->port(); }
    // Every later call of the method gets a failure reply with the message.
    void fail(const std::string& method, const std::string& message);
    // Every later call of the method gets a good reply with the result.
    void answer(const std::string& method, wire::Argument result);
    // Later calls of the method go to the real server again.
    void pass(const std::string& method);
    // The arguments of the method's last call; empty when it was not called.
    std::vector<wire::Argument> sent(const std::string& method);

private:
    server::http::Response handle(const server::http::Request& request);

    unsigned short realPort_;
    std::mutex mutex_;
    std::map<std::string, wire::CallReply> replies_;
    std::map<std::string, std::vector<wire::Argument>> sent_;
    std::unique_ptr<server::http::Server> http_;
};

}  // namespace zta07300::testing
