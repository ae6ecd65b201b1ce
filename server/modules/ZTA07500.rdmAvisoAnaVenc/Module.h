#pragma once
// The remote module "ZTA07500.rdmAvisoAnaVenc": the expiry warnings of analyses.

#include "rpc/Module.h"

namespace server::modules::avisoanavenc {

rpc::Module module();
rpc::Method EnviaEmailAnaVenc();

}  // namespace server::modules::avisoanavenc
