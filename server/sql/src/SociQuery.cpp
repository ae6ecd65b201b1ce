/*
 * Runs a query through a SOCI statement that stays bound to this object's own storage, bound_ for
 * values and row_ for results; run() refills the first and reads the second after each fetch.
 */
#include "RowReading.h"
#include "sql/PreparedQuery.h"

namespace server::sql {

namespace {

class SociQuery : public PreparedQuery {
public:
    SociQuery(soci::session& session, const std::string& query, Params&& params) : bound_(std::move(params)) {
        soci::details::prepare_temp_type prepared = (session.prepare << query, soci::into(row_));
        bound_.bindTo(prepared);
        statement_ = std::make_unique<soci::statement>(prepared);
    }

    std::vector<wire::Row> run(Params& params, const std::vector<wire::FieldDef>& fields) override {
        // Skipped on the first run, as bound_ already holds the values given at preparation. Later
        // values are copied in, never rebound.
        if (ran_) bound_.assignValues(params);
        ran_ = true;
        std::vector<wire::Row> rows;
        // execute(true) already fetches the first row, so it is read before fetch() is called.
        for (bool more = statement_->execute(true); more; more = statement_->fetch())
            rows.push_back(readRow(row_, fields));
        return rows;
    }

private:
    Params bound_;  // the storage the statement's parameters are bound to
    soci::row row_;
    std::unique_ptr<soci::statement> statement_;
    bool ran_ = false;
};

}  // namespace

std::unique_ptr<PreparedQuery> prepareWithSoci(soci::session& session, const std::string& query, Params&& params) {
    return std::make_unique<SociQuery>(session, query, std::move(params));
}

}  // namespace server::sql
