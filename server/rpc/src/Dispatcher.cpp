#include "rpc/Dispatcher.h"

#include "resolver/Resolver.h"
#include "sql/Names.h"

namespace server::rpc {

namespace {

Outcome failure(int status, const std::string& message, std::string method = {}) {
    return {status, wire::encodeReply(wire::CallReply::failure(message)), std::move(method)};
}

}  // namespace

Dispatcher::Dispatcher(std::vector<Module> modules, soci::connection_pool& pool, db::Kind kind, Settings settings)
    : modules_(std::move(modules)), pool_(pool), kind_(kind), settings_(std::move(settings)) {}

const Module* Dispatcher::module(std::string_view name) const {
    for (const auto& m : modules_)
        if (sql::sameName(m.name, name)) return &m;
    return nullptr;
}

Outcome Dispatcher::call(const Module& module, std::string_view body) const {
    wire::CallRequest request;
    try {
        request = wire::decodeRequest(body);
    } catch (const wire::WireError& e) {
        return failure(400, e.what());
    }
    const Method* method = module.find(request.method);
    if (!method) return failure(404, "the module " + module.name + " has no method " + request.method, request.method);
    if (auto mismatch = argumentMismatch(*method, request.args)) return failure(400, *mismatch, method->name);
    try {
        soci::session session(pool_);
        Call call(session, kind_, settings_, request.args);
        wire::CallReply reply;
        reply.result = method->run(call);
        reply.vars = std::move(request.args);
        return {200, wire::encodeReply(reply), method->name};
    } catch (const BadArguments& e) {
        return failure(400, e.what(), method->name);
    } catch (const resolver::BadChangeSet& e) {
        return failure(400, e.what(), method->name);
    } catch (const resolver::Refused& e) {
        return failure(409, e.what(), method->name);
    } catch (const std::exception& e) {
        return failure(500, std::string("Falha no servidor de aplicação: ") + e.what(), method->name);
    }
}

}  // namespace server::rpc
