#pragma once
// Runs the remote call in a request body on its module: decodes it, checks the method and its
// arguments, runs the method on a pooled database session and encodes the reply, or the failure
// with the HTTP status that says whose fault it is. What went wrong inside the server (a database's
// own message above all) is never sent to the client: it is given apart, for the log.

#include <memory>
#include <soci/soci.h>
#include <string>
#include <vector>

#include "rpc/Module.h"

namespace server::rpc {

struct Outcome {
    // 200 ran; 400 bad input; 404 unknown method; 409 refused by the data; 503 the database was busy
    // longer than the busy timeout, nothing done, try again; 500 server fault
    int status = 200;
    std::string body;    // the encoded reply
    std::string method;  // for the log; empty when the body named none
    std::string detail;  // for the log only: the server's own error behind a 500 or 503
};

class Dispatcher {
public:
    // Serves `modules`, which bring what their methods need beyond the call; `pool` holds `poolSize`
    // open sessions.
    Dispatcher(std::vector<Module> modules, soci::connection_pool& pool, std::size_t poolSize, db::Kind kind,
               Clock clock);
    ~Dispatcher();

    const Module* module(std::string_view name) const;
    // `user`: who makes the call, for the audit.
    Outcome call(const Module& module, std::string_view body, const std::string& user) const;

private:
    std::vector<Module> modules_;
    soci::connection_pool& pool_;
    std::vector<std::unique_ptr<sql::StatementCache>> statements_;  // one per pooled session
    db::Kind kind_;
    Clock clock_;
};

}  // namespace server::rpc
