#include "sql/StatementCache.h"

#include "RowReading.h"

namespace server::sql {

struct StatementCache::Entry {
    Params bound;  // the storage the statement's parameters are bound to
    soci::row row;
    std::unique_ptr<soci::statement> statement;
};

StatementCache::StatementCache(soci::session& session) : session_(session) {}
StatementCache::~StatementCache() = default;

wire::DataPacket StatementCache::query(const std::string& query, Params& params, std::vector<wire::FieldDef> fields) {
    key_.assign(params.layout()).append(1, '\n').append(query);
    auto found = entries_.find(key_);
    if (found == entries_.end()) {
        auto entry = std::make_unique<Entry>();
        entry->bound = std::move(params);
        soci::details::prepare_temp_type prepared = (session_.prepare << query, soci::into(entry->row));
        entry->bound.bindTo(prepared);
        entry->statement = std::make_unique<soci::statement>(prepared);
        found = entries_.emplace(key_, std::move(entry)).first;
    } else {
        found->second->bound.assignValues(params);
    }
    Entry& e = *found->second;
    wire::DataPacket packet;
    packet.fields = std::move(fields);
    try {
        for (bool more = e.statement->execute(true); more; more = e.statement->fetch())
            packet.rows.push_back(readRow(e.row, packet.fields));
    } catch (...) {
        entries_.erase(found);  // start from a fresh statement next time
        throw;
    }
    return packet;
}

}  // namespace server::sql
