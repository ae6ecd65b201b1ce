#include "sql/StatementCache.h"

#include "RowReading.h"
#include "db/Dialect.h"
#include "SqliteQuery.h"

namespace server::sql {

// A prepared query: on SQLite read straight from SQLite, on any other database through SOCI.
struct StatementCache::Entry {
    std::unique_ptr<SqliteQuery> sqlite;
    Params bound;  // the storage the SOCI statement's parameters are bound to
    soci::row row;
    std::unique_ptr<soci::statement> statement;

    // `params` are those the entry was prepared with when it is new: then SOCI's are bound already.
    std::vector<wire::Row> run(Params& params, const std::vector<wire::FieldDef>& fields, bool isNew) {
        if (sqlite) return sqlite->run(params, fields);
        if (!isNew) bound.assignValues(params);
        std::vector<wire::Row> rows;
        for (bool more = statement->execute(true); more; more = statement->fetch())
            rows.push_back(readRow(row, fields));
        return rows;
    }
};

StatementCache::StatementCache(soci::session& session)
    : session_(session), sqlite_(db::dialectOf(session).readsNatively) {}
StatementCache::~StatementCache() = default;

std::unique_ptr<StatementCache::Entry> StatementCache::prepare(const std::string& query, Params& params) {
    auto entry = std::make_unique<Entry>();
    if (sqlite_) {
        entry->sqlite = std::make_unique<SqliteQuery>(session_, query);
        return entry;
    }
    entry->bound = std::move(params);
    soci::details::prepare_temp_type prepared = (session_.prepare << query, soci::into(entry->row));
    entry->bound.bindTo(prepared);
    entry->statement = std::make_unique<soci::statement>(prepared);
    return entry;
}

wire::DataPacket StatementCache::query(const std::string& query, Params& params, std::vector<wire::FieldDef> fields) {
    key_.assign(params.layout()).append(1, '\n').append(query);
    auto found = entries_.find(key_);
    const bool isNew = found == entries_.end();
    if (isNew) found = entries_.emplace(key_, prepare(query, params)).first;
    wire::DataPacket packet;
    packet.fields = std::move(fields);
    try {
        packet.rows = found->second->run(params, packet.fields, isNew);
    } catch (...) {
        entries_.erase(found);  // start from a fresh statement next time
        throw;
    }
    return packet;
}

}  // namespace server::sql
