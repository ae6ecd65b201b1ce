#include "Module.h"
#include "warnings/ExpiryWarnings.h"

namespace server::modules::avisoanavenc {

// Runs the expiry-warning routine now; the answer is empty, or one line per problem.
rpc::Method EnviaEmailAnaVenc(warnings::Courier* courier) {
    return {"EnviaEmailAnaVenc", {}, [courier](rpc::Call& call) -> wire::Argument {
                return warnings::run(call.session, courier, call.now());
            }};
}

}  // namespace server::modules::avisoanavenc
