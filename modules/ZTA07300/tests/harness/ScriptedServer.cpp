/*
 * Stands between the screen and the real server and decides for each request whether to reply
 * itself or forward it. A POST is decoded to find its method, its arguments are recorded, and a
 * reply scripted for that method is returned at once. Everything else is forwarded. The scripts
 * and the recorded arguments share one mutex, because tests change them while requests are
 * handled.
 */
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
    // Replaces an earlier script for the method, so the last fail or answer stands.
    replies_[method] = wire::CallReply::failure(message);
}

void ScriptedServer::answer(const std::string& method, wire::Argument result) {
    wire::CallReply reply;
    reply.result = std::move(result);
    std::lock_guard lock(mutex_);
    replies_[method] = std::move(reply);
}

void ScriptedServer::pass(const std::string& method) {
    std::lock_guard lock(mutex_);
    replies_.erase(method);
}

std::vector<wire::Argument> ScriptedServer::sent(const std::string& method) {
    std::lock_guard lock(mutex_);
    const auto call = sent_.find(method);
    return call == sent_.end() ? std::vector<wire::Argument>{} : call->second;
}

server::http::Response ScriptedServer::handle(const server::http::Request& request) {
    if (request.method == "POST") {
        wire::CallRequest call = wire::decodeRequest(request.body);
        std::lock_guard lock(mutex_);
        // Recorded before the script is looked up, so forwarded calls can be inspected too.
        sent_[call.method] = call.args;
        if (auto scripted = replies_.find(call.method); scripted != replies_.end()) {
            // A copy, so the script stays in place for the next call.
            wire::CallReply reply = scripted->second;
            if (reply.ok) reply.vars = std::move(call.args);  // the arguments come back as sent
            return {200, wire::encodeReply(reply)};
        }
    }
    // The lock ended with the block above, so waiting for the real server does not hold up the
    // test's own calls.
    httplib::Client real("127.0.0.1", realPort_);
    auto answer = request.method == "POST" ? real.Post(request.target, request.body, "application/json")
                                           : real.Get(request.target);
    if (!answer) return {502, R"({"error":"the real server did not answer"})"};
    return {answer->status, answer->body};
}

}  // namespace zta07300::testing
