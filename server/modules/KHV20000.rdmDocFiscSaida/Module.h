#pragma once
// The remote module "KHV20000.rdmDocFiscSaida" (outgoing fiscal documents), as far as the screen
// uses it: the report designer's settings for a certificate model.

#include "rpc/Module.h"

namespace server::modules::docfiscsaida {

rpc::Module module();
rpc::Method RetornaRel();

}  // namespace server::modules::docfiscsaida
