#pragma once
// Runs the remote call in a request body on its module: decodes it, checks the method and its
// arguments, runs the method on a pooled database session and encodes the reply, or the failure
// with the HTTP status that says whose fault it is.

#include <memory>
#include <soci/soci.h>
#include <string>
#include <vector>

#include "rpc/Module.h"

namespace server::rpc {

struct Outcome {
    int status = 200;   // 200 ran; 400 bad input; 404 unknown method; 409 refused by the data; 500 server fault
    std::string body;   // the encoded reply
    std::string method; // for the log; empty when the body named none
};

class Dispatcher {
public:
    // `pool` holds `poolSize` open sessions.
    Dispatcher(std::vector<Module> modules, soci::connection_pool& pool, std::size_t poolSize, db::Kind kind,
               Settings settings);
    ~Dispatcher();

    const Module* module(std::string_view name) const;
    Outcome call(const Module& module, std::string_view body) const;

private:
    std::vector<Module> modules_;
    soci::connection_pool& pool_;
    std::vector<std::unique_ptr<sql::StatementCache>> statements_;  // one per pooled session
    db::Kind kind_;
    Settings settings_;
};

}  // namespace server::rpc
