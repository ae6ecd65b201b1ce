#pragma once
// The audit table: one line per applied change of a field.

#include <soci/soci.h>
#include <string>

#include "wire/Value.h"

namespace server::resolver {

struct AuditLine {
    std::string table;
    std::string key;  // "CDFILIAL=0001, NRSEQTPOPANA=3"
    std::string field;
    wire::Value before;
    wire::Value after;
};

// `user`: who made the change.
void writeAudit(soci::session& session, wire::DateTime when, const std::string& user, const AuditLine& line);

}  // namespace server::resolver
