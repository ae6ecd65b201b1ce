#pragma once
// The expiry-warning routine of the module "ZTA07500.rdmAvisoAnaVenc" (remote method EnviaEmailAnaVenc).
//
// For each branch whose control record (CONTROLECQ) has days of notice set, the analyses (ANALISE)
// that expire within those days (0 = on the expiry day) make one warning to the branch's recipients
// and copies. The warning is kept in the outbox (AVISOEMAIL), which the server's courier delivers
// through an SMTP relay in the background. An analysis is warned once per expiry date.

#include <soci/soci.h>
#include <string>

#include "warnings/Courier.h"
#include "wire/Value.h"

namespace server::warnings {

// Creates the analyses table ANALISE and the outbox AVISOEMAIL; safe to run again on a filled database.
void createSchema(soci::session& session);

// A few demo analyses of the demo branches relative to `today`: some expiring within days, one today,
// some far off, one already expired.
void seedDemo(soci::session& session, wire::DateTime today);

// How many warnings of the outbox wait for delivery.
std::size_t waitingWarnings(soci::session& session);

// Runs the routine as of `today`: queues the due warnings, then asks the courier (none when the
// server has no relay) to deliver the outbox. The answer is empty when the warnings due went out,
// one line saying so when none was due and nothing was sent, and one line per problem (a branch
// without recipients, a malformed address, a failed delivery, warnings left waiting). A run in progress, in this server or another over the same
// database, answers at once that it is. Database errors are thrown.
std::string run(soci::session& session, Courier* courier, wire::DateTime today);

// How many delivery attempts of the outbox's warnings failed so far, of waiting and delivered ones
// alike: a counter that survives restarts, for monitoring.
long long failedDeliveries(soci::session& session);

}  // namespace server::warnings
