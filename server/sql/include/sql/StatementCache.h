#pragma once
// The prepared queries of one connection, kept for reuse: the server's queries are few texts
// (values are always bound, never written into the text), so a call prepares nothing the
// connection has prepared before.

#include <memory>
#include <soci/soci.h>
#include <string>
#include <unordered_map>

#include "sql/PreparedQuery.h"

namespace server::sql {

class StatementCache {
public:
    explicit StatementCache(soci::session& session);
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache();

    soci::session& session() { return session_; }

    // queryPacket() on a prepared query of this connection: read straight from SQLite where the
    // database reads natively, else through SOCI.
    wire::DataPacket query(const std::string& query, Params& params, std::vector<wire::FieldDef> fields);

private:
    soci::session& session_;
    bool sqlite_;
    std::unordered_map<std::string, std::unique_ptr<PreparedQuery>>
        entries_;      // by the layout of the values and the text
    std::string key_;  // the key of the last query, kept for its storage
};

}  // namespace server::sql
