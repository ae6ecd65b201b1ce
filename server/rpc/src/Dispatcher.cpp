/*
 * Carries one remote call from request body to encoded reply. The body is decoded, the method
 * found and its arguments checked before a session is leased, so bad calls of these kinds do not
 * occupy the pool. Session i of the pool has statement cache i, and the index of the lease selects
 * both. The exceptions caught around the method become a status and a message, with internal
 * errors kept in the outcome's detail.
 */
#include "rpc/Dispatcher.h"

#include "resolver/Resolver.h"
#include "sql/Errors.h"
#include "strings/Names.h"

namespace server::rpc {

namespace {

// Only `message` is encoded into the body; `detail` stays beside it in the outcome.
Outcome failure(int status, const std::string& message, std::string method = {}, std::string detail = {}) {
    return {status, wire::encodeReply(wire::CallReply::failure(message)), std::move(method), std::move(detail)};
}

const char* const busyMessage =
    "O banco de dados está ocupado por outro usuário e a operação não foi feita. Tente novamente em instantes.";
const char* const faultMessage = "Falha no servidor de aplicação. O erro foi registrado no log do servidor.";

// A session of the pool for the time of one call.
class Lease {
public:
    // Waits while all sessions of the pool are in use.
    explicit Lease(soci::connection_pool& pool) : pool_(pool), index_(pool.lease()) {}
    // Returning the session in the destructor covers a method that throws as well.
    ~Lease() { pool_.give_back(index_); }
    // A copy would give the same session back twice.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::size_t index() const { return index_; }

private:
    soci::connection_pool& pool_;
    std::size_t index_;
};

}  // namespace

Dispatcher::Dispatcher(std::vector<Module> modules, soci::connection_pool& pool, std::size_t poolSize, db::Kind kind,
                       Clock clock)
    : modules_(std::move(modules)), pool_(pool), kind_(kind), clock_(std::move(clock)) {
    // `poolSize` must match the pool: with too small a number, a leased index beyond it would have
    // no cache and the call would fail.
    for (std::size_t i = 0; i < poolSize; ++i)
        statements_.push_back(std::make_unique<sql::StatementCache>(pool_.at(i)));
}

Dispatcher::~Dispatcher() = default;

const Module* Dispatcher::module(std::string_view name) const {
    for (const auto& m : modules_)
        if (strings::sameName(m.name, name)) return &m;
    return nullptr;
}

Outcome Dispatcher::call(const Module& module, std::string_view body, const std::string& user) const {
    wire::CallRequest request;
    try {
        request = wire::decodeRequest(body);
    } catch (const wire::WireError& e) {
        return failure(400, e.what());
    }
    const Method* method = module.find(request.method);
    if (!method) {
        // The caller's name is quoted, not echoed: a name of any length makes a short answer and log line.
        const std::string quoted = wire::excerpt(request.method);
        return failure(404, "the module " + module.name + " has no method " + quoted, quoted);
    }
    if (auto mismatch = argumentMismatch(*method, request.args)) return failure(400, *mismatch, method->name);
    try {
        // Declared before the call object, so the session is held for as long as the method can
        // use it, and is back in the pool before a handler below runs.
        const Lease lease(pool_);
        Call call(*statements_.at(lease.index()), kind_, clock_, user, request.args);
        wire::CallReply reply;
        reply.result = method->run(call);
        // Moved only after the run: the method reads its arguments from request.args and changes
        // its var arguments there.
        reply.vars = std::move(request.args);
        return {200,
                method->packetFields ? wire::encodeReply(reply, *method->packetFields) : wire::encodeReply(reply),
                method->name,
                {}};
    } catch (const BadArguments& e) {
        return failure(400, e.what(), method->name);
    } catch (const resolver::BadChangeSet& e) {
        return failure(400, e.what(), method->name);
    } catch (const resolver::Refused& e) {
        return failure(409, e.what(), method->name);
    } catch (const soci::soci_error& e) {
        if (sql::classify(e) == sql::Failure::Busy) return failure(503, busyMessage, method->name, e.what());
        return failure(500, faultMessage, method->name, e.what());
    } catch (const std::exception& e) {
        // This handler has to stay last, because the types above also derive from std::exception
        // and would otherwise all end as 500.
        return failure(500, faultMessage, method->name, e.what());
    }
}

}  // namespace server::rpc
