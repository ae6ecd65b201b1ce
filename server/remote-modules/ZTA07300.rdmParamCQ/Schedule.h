#pragma once
// The schedule of the re-analysis job follows the control record: a branch that generates
// re-analyses automatically has an active schedule whose next run is the next 06:00; a branch
// that stops (or loses its control record) has its schedule made inactive, its last run kept.

#include <string>

#include "rpc/Module.h"

namespace server::modules::paramcq {

void keepSchedule(rpc::Call& call, const std::string& branch);

}  // namespace server::modules::paramcq
