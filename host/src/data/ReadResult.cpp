#include "host/data/ReadResult.h"

#include "db/Database.h"
#include "host/data/RowValues.h"

namespace host {

ResultSet readResult(soci::session& session, const std::string& statement,
                     const std::vector<std::optional<std::string>>& params) {
    // SOCI binds by reference: the values and indicators stay here until the statement is done.
    std::vector<std::string> values;
    std::vector<soci::indicator> indicators;
    values.reserve(params.size());
    indicators.reserve(params.size());
    for (const auto& p : params) {
        values.push_back(p.value_or(""));
        indicators.push_back(p ? soci::i_ok : soci::i_null);
    }
    try {
        soci::row row;
        soci::statement st(session);
        st.exchange(soci::into(row));
        for (std::size_t i = 0; i < values.size(); ++i) st.exchange(soci::use(values[i], indicators[i]));
        st.alloc();
        st.prepare(statement);
        st.define_and_bind();
        bool got = st.execute(true);

        ResultSet result;
        for (std::size_t c = 0; c < row.size(); ++c)
            result.columns.push_back({row.get_properties(c).get_name(), columnType(row.get_properties(c))});
        for (; got; got = st.fetch()) {
            wire::Row& out = result.rows.emplace_back();
            for (std::size_t c = 0; c < row.size(); ++c) out.push_back(columnValue(row, c));
        }
        return result;
    } catch (const soci::soci_error& e) {
        throw db::DatabaseError(e.what());
    }
}

}  // namespace host
