#pragma once
// Remote modules and their methods: a method declares its parameters, which every call is checked
// against before the method runs, and answers a result (a packet, a text or null). Var arguments
// are changed in place and travel back with the reply.

#include <functional>
#include <memory>
#include <optional>
#include <soci/soci.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/Database.h"
#include "sql/StatementCache.h"
#include "wire/Call.h"

namespace server::rpc {

enum class ParamKind { Text, ChangeSet };

struct Param {
    std::string name;  // for messages: "branch"
    ParamKind kind = ParamKind::Text;
};

// Now, in the suite's local time.
using Clock = std::function<wire::DateTime()>;

// The arguments were of the right number and kind but make no sense (answered as bad input).
struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One remote call as its method sees it; the arguments match the method's parameters.
class Call {
public:
    Call(sql::StatementCache& statements, db::Kind of, const Clock& clock, const std::string& by,
         std::vector<wire::Argument>& args)
        : session(statements.session()), kind(of), user(by), statements_(statements), clock_(clock), args_(args) {}

    soci::session& session;
    db::Kind kind;
    const std::string& user;  // who makes the call, as the audit records it

    // A query on the connection's prepared statements.
    wire::DataPacket query(const std::string& sql, sql::Params& params, std::vector<wire::FieldDef> fields) {
        return statements_.query(sql, params, std::move(fields));
    }

    const std::string& text(std::size_t i) const { return std::get<std::string>(args_.at(i)); }
    const wire::Delta& changeSet(std::size_t i) const { return std::get<wire::Delta>(args_.at(i)); }
    void setVar(std::size_t i, std::string value) { args_.at(i) = std::move(value); }
    wire::DateTime now() const { return clock_(); }

private:
    sql::StatementCache& statements_;
    const Clock& clock_;
    std::vector<wire::Argument>& args_;
};

struct Method {
    std::string name;
    std::vector<Param> params;
    std::function<wire::Argument(Call&)> run;
    // The fields of the packet it always answers, encoded once for every reply; none when they vary.
    std::shared_ptr<const wire::PacketFields> packetFields = nullptr;
};

struct Module {
    std::string name;  // the server name, also the HTTP path: "ZTA07300.rdmParamCQ"
    std::vector<Method> methods;

    // Method names are matched without regard to letter case, as late-bound calls are.
    const Method* find(std::string_view method) const;
};

// Why the arguments of a call do not fit its method, or nothing when they do.
std::optional<std::string> argumentMismatch(const Method& method, const std::vector<wire::Argument>& args);

}  // namespace server::rpc
