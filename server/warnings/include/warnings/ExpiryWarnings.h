#pragma once
// The expiry-warning routine of the module "ZTA07500.rdmAvisoAnaVenc" (remote method EnviaEmailAnaVenc).
//
// For each branch whose control record (CONTROLECQ) has days of notice set, the analyses (ANALISE)
// that expire within those days (0 = on the expiry day) make one warning to the branch's recipients
// and copies. The warning is kept in the outbox (AVISOEMAIL) and sent through an SMTP relay when the
// server has one. An analysis is warned once per expiry date.

#include <optional>
#include <soci/soci.h>
#include <string>

#include "wire/Value.h"

namespace server::warnings {

// Creates the analyses table ANALISE and the outbox AVISOEMAIL; safe to run again on a filled database.
void createSchema(soci::session& session);

// A few demo analyses of the demo branches relative to `today`: some expiring within days, one today,
// some far off, one already expired.
void seedDemo(soci::session& session, wire::DateTime today);

// The relay warnings go through, e.g. url "smtp://127.0.0.1:2525". An empty user sends no login.
struct SmtpRelay {
    std::string url;
    std::string from;
    std::string user;
    std::string password;
};

// Runs the routine as of `today`. The answer is empty when everything went well, otherwise one line
// per problem (a branch without recipients, a malformed address, a failed delivery, warnings left
// queued for want of a relay). Database errors are thrown.
std::string run(soci::session& session, const std::optional<SmtpRelay>& relay, wire::DateTime today);

}  // namespace server::warnings
