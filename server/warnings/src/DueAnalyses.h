#pragma once
// The analyses of a branch that are due a warning.

#include <soci/soci.h>
#include <string>
#include <vector>

#include "WarningText.h"

namespace server::warnings {

// Analyses in quarantine or approved whose expiry falls from the day of `today` to `daysOfNotice`
// days later, and that no queued warning covers yet for that same expiry date; earliest first.
std::vector<DueAnalysis> dueAnalyses(soci::session& session, const std::string& branch, int daysOfNotice,
                                     wire::DateTime today);

}  // namespace server::warnings
