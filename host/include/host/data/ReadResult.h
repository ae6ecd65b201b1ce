#pragma once
// Running a statement through SOCI and collecting its whole result: the columns as the engine
// describes them and every row's values; once, or on a statement a session keeps prepared.

#include <memory>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <unordered_map>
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

using StatementValues = std::vector<std::optional<std::string>>;

// Runs `statement` with one text value (or null) per placeholder, in order, and reads every row.
// Database errors come out as db::DatabaseError.
ResultSet readResult(soci::session& session, const std::string& statement, const StatementValues& params = {});

// The prepared statements of one session, kept for reuse: the lookups' statements are fixed texts
// whose values are always bound, so opening a lookup again prepares nothing.
class PreparedStatements {
public:
    explicit PreparedStatements(soci::session& session);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // readResult() on this session's prepared statement of that text. A statement that fails is
    // prepared afresh next time; at most 64 are kept.
    ResultSet read(const std::string& statement, const StatementValues& params);

private:
    struct Statement;
    soci::session& session_;
    std::unordered_map<std::string, std::unique_ptr<Statement>> statements_;
};

}  // namespace host
