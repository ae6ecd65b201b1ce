/*
 * Registers the module's single method, which keeps its own copy of the connect string.
 */
#include "Module.h"

namespace server::modules::docfiscsaida {

rpc::Module module(const std::string& reportConnect) {
    return {"KHV20000.rdmDocFiscSaida", {RetornaRel(reportConnect)}};
}

}  // namespace server::modules::docfiscsaida
