#include "Module.h"
#include "warnings/ExpiryWarnings.h"

namespace server::modules::avisoanavenc {

// Runs the expiry-warning routine now; the answer is empty, or one line per problem.
rpc::Method EnviaEmailAnaVenc() {
    return {"EnviaEmailAnaVenc", {}, [](rpc::Call& call) -> wire::Argument {
                return warnings::run(call.session, call.settings.courier, call.now());
            }};
}

rpc::Module module() { return {"ZTA07500.rdmAvisoAnaVenc", {EnviaEmailAnaVenc()}}; }

}  // namespace server::modules::avisoanavenc
