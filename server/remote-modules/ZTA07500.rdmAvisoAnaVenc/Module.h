#pragma once
// The remote module "ZTA07500.rdmAvisoAnaVenc": the expiry warnings of analyses.

#include "rpc/Module.h"
#include "warnings/Courier.h"

namespace server::modules::avisoanavenc {

// `courier` delivers the warnings the routine queues; none when the server has no relay.
rpc::Module module(warnings::Courier* courier);
rpc::Method EnviaEmailAnaVenc(warnings::Courier* courier);

}  // namespace server::modules::avisoanavenc
