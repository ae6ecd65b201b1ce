/*
 * Builds the module with its single method, passing on the courier pointer.
 */
#include "Module.h"

namespace server::modules::avisoanavenc {

rpc::Module module(warnings::Courier* courier) { return {"ZTA07500.rdmAvisoAnaVenc", {EnviaEmailAnaVenc(courier)}}; }

}  // namespace server::modules::avisoanavenc
