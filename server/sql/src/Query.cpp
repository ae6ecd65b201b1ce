/*
 * Runs a single statement or query through SOCI, prepared anew at each call. The values in Params
 * are bound to the prepared text before it runs; a query's rows are then converted one by one by
 * readRow into a packet.
 */
#include "sql/Query.h"

#include "RowReading.h"

namespace server::sql {

long long execute(soci::session& session, const std::string& statement, Params& params) {
    soci::details::prepare_temp_type prepared = (session.prepare << statement);
    params.bindTo(prepared);
    soci::statement st(prepared);
    st.execute(true);
    return st.get_affected_rows();
}

long long execute(soci::session& session, const std::string& statement) {
    Params none;
    return execute(session, statement, none);
}

wire::DataPacket queryPacket(soci::session& session, const std::string& query, Params& params,
                             std::vector<wire::FieldDef> fields) {
    soci::details::prepare_temp_type prepared = (session.prepare << query);
    params.bindTo(prepared);
    soci::rowset<soci::row> rows(prepared);
    wire::DataPacket packet;
    packet.fields = std::move(fields);
    // Read against packet.fields, since `fields` has been moved from.
    for (const soci::row& row : rows) packet.rows.push_back(readRow(row, packet.fields));
    return packet;
}

}  // namespace server::sql
