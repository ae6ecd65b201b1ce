/*
 * Runs query texts as prepared statements and keeps them for the session, so that a text coming
 * back with the same parameter layout runs again on the statement it already has.
 */
#include "sql/StatementCache.h"

#include "db/Dialect.h"

namespace server::sql {

StatementCache::StatementCache(soci::session& session)
    : session_(session), sqlite_(db::dialectOf(session).readsNatively) {}
StatementCache::~StatementCache() = default;

wire::DataPacket StatementCache::query(const std::string& query, Params& params, std::vector<wire::FieldDef> fields) {
    // The layout is part of the key: one text bound with two layouts gets two statements.
    key_.assign(params.layout()).append(1, '\n').append(query);
    auto found = entries_.find(key_);
    if (found == entries_.end())
        found = entries_
                    .emplace(key_, sqlite_ ? prepareOnSqlite(session_, query)
                                           : prepareWithSoci(session_, query, std::move(params)))
                    .first;
    wire::DataPacket packet;
    packet.fields = std::move(fields);
    try {
        packet.rows = found->second->run(params, packet.fields);
    } catch (...) {
        entries_.erase(found);  // start from a fresh statement next time
        throw;
    }
    return packet;
}

}  // namespace server::sql
