#pragma once
// The alert settings of the control records, read from CONTROLECQ with the branch names.

#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

#include "WarningText.h"

namespace server::warnings {

struct AlertSetting {
    Branch branch;
    std::string recipients;   // DSEMAILAVISO as typed
    std::string copies;       // DSCCEMAILAVISO as typed
    double daysOfNotice = 0;  // NRDIASAVISO
};

// The branches with days of notice set, in branch order; a branch with no days set wants no warning.
std::vector<AlertSetting> alertSettings(soci::session& session);

}  // namespace server::warnings
