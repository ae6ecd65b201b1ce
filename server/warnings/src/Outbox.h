#pragma once
// The outbox AVISOEMAIL: warnings waiting for delivery, with what went wrong on the last attempt.

#include <optional>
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

// Queues the warning and records the analyses it covers, in the caller's transaction; returns its number.
int queueWarning(soci::session& session, const Warning& warning, const std::vector<DueAnalysis>& covered,
                 wire::DateTime now);

struct PendingWarning {
    int number = 0;
    Warning warning;
    std::string messageId;  // the warning's number and when it was queued: the same on every attempt
};

// The oldest warning not yet delivered whose number is above `after`. With `claim` (PostgreSQL, in
// the caller's transaction) the row is locked for that transaction, and rows other transactions
// hold are skipped.
std::optional<PendingWarning> nextPending(soci::session& session, int after, bool claim);

// How many warnings whose number is above `after` are not yet delivered.
std::size_t pendingCount(soci::session& session, int after = 0);

void markDelivered(soci::session& session, int number, wire::DateTime now);
void markFailed(soci::session& session, int number, const std::string& error);

}  // namespace server::warnings
