#pragma once
// Running statements with bound parameters, and reading query results into data packets.

#include <soci/soci.h>
#include <string>
#include <vector>

#include "sql/Params.h"
#include "wire/DataPacket.h"

namespace server::sql {

// Runs a statement; returns the number of rows it changed.
long long execute(soci::session& session, const std::string& statement, Params& params);
long long execute(soci::session& session, const std::string& statement);

// Runs a query and reads its columns, by position, into a packet with these fields. Each value is
// converted to its field's type; a text longer than its field's size is cut to that size, so the
// packet always decodes on the other side.
wire::DataPacket queryPacket(soci::session& session, const std::string& query, Params& params,
                             std::vector<wire::FieldDef> fields);

}  // namespace server::sql
