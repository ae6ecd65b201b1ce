#pragma once
// Running a statement through SOCI and collecting its whole result: the columns as the engine
// describes them and every row's values.

#include <optional>
#include <soci/soci.h>
#include <string>
#include <vector>

#include "wire/DataPacket.h"

namespace host {

struct ResultColumn {
    std::string name;  // as the engine reports it (PostgreSQL: lower case)
    wire::FieldType type = wire::FieldType::String;
};

struct ResultSet {
    std::vector<ResultColumn> columns;
    std::vector<wire::Row> rows;
};

// Runs `statement` with one text value (or null) per placeholder, in order, and reads every row.
// Database errors come out as db::DatabaseError.
ResultSet readResult(soci::session& session, const std::string& statement,
                     const std::vector<std::optional<std::string>>& params = {});

}  // namespace host
