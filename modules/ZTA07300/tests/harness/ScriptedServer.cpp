#include "harness/ScriptedServer.h"

#include <httplib.h>

#include "wire/Call.h"

namespace zta07300::testing {

ScriptedServer::ScriptedServer(unsigned short realServerPort) : realPort_(realServerPort) {
    http_ = std::make_unique<server::http::Server>(server::http::Options{},
                                                   [this](const server::http::Request& r) { return handle(r); });
}

ScriptedServer::~ScriptedServer() { http_->stop(); }

void ScriptedServer::fail(const std::string& method, const std::string& message) {
    std::lock_guard lock(mutex_);
    failures_[method] = message;
}

server::http::Response ScriptedServer::handle(const server::http::Request& request) {
    if (request.method == "POST") {
        const std::string method = wire::decodeRequest(request.body).method;
        std::lock_guard lock(mutex_);
        if (auto failure = failures_.find(method); failure != failures_.end())
            return {200, wire::encodeReply(wire::CallReply::failure(failure->second))};
    }
    httplib::Client real("127.0.0.1", realPort_);
    auto answer = request.method == "POST" ? real.Post(request.target, request.body, "application/json")
                                           : real.Get(request.target);
    if (!answer) return {502, R"({"error":"the real server did not answer"})"};
    return {answer->status, answer->body};
}

}  // namespace zta07300::testing
