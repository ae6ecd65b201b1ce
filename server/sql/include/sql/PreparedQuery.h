#pragma once
// A query prepared once on a connection and run again and again with other values, its rows read
// by position into packet values of the given fields, every database's by the same rules. Through
// SOCI on any database; on SQLite straight from SQLite as well, where a call that reads one row
// then costs little more than SQLite's own work (server/tests/row_reading_test.cpp holds the two
// to the same values and refusals).

#include <memory>
#include <soci/soci.h>
#include <string>
#include <vector>

#include "sql/Params.h"
#include "wire/DataPacket.h"

namespace server::sql {

class PreparedQuery {
public:
    virtual ~PreparedQuery() = default;
    // Every row of the query with these values (of the layout it was prepared with).
    virtual std::vector<wire::Row> run(Params& params, const std::vector<wire::FieldDef>& fields) = 0;
};

// Through SOCI's statement and rows. The statement is bound to the storage of `params`, which it
// takes over: its first run is with those values, whatever it is given, each later run with the
// values it is given.
std::unique_ptr<PreparedQuery> prepareWithSoci(soci::session& session, const std::string& query, Params&& params);
// Straight from SQLite; the session must be an SQLite one.
std::unique_ptr<PreparedQuery> prepareOnSqlite(soci::session& session, const std::string& query);

}  // namespace server::sql
