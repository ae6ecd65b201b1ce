#pragma once
// The remote module "KHV20000.rdmDocFiscSaida" (outgoing fiscal documents), as far as the screen
// uses it: the report designer's settings for a certificate model.

#include <string>

#include "rpc/Module.h"

namespace server::modules::docfiscsaida {

// `reportConnect`: the connect string the report designer is given, without password.
rpc::Module module(const std::string& reportConnect);
rpc::Method RetornaRel(std::string reportConnect);

}  // namespace server::modules::docfiscsaida
