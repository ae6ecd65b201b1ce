#pragma once
// The outbox AVISOEMAIL: warnings waiting for delivery, with what went wrong on the last attempt.

#include <soci/soci.h>
#include <string>
#include <vector>

#include "WarningText.h"

namespace server::warnings {

struct Warning {
    Branch branch;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::string subject;
    std::string body;
};

// Queues the warning and records the analyses it covers, in one transaction; returns its number.
int queueWarning(soci::session& session, const Warning& warning, const std::vector<DueAnalysis>& covered,
                 wire::DateTime now);

struct PendingWarning {
    int number = 0;
    Warning warning;
};

// Warnings not yet delivered, oldest first.
std::vector<PendingWarning> pendingWarnings(soci::session& session);

void markDelivered(soci::session& session, int number, wire::DateTime now);
void markFailed(soci::session& session, int number, const std::string& error);

}  // namespace server::warnings
