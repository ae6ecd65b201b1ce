#include "host/data/ReadResult.h"

#include "db/Database.h"
#include "host/data/RowValues.h"

namespace host {

// A prepared statement with the storage its values are bound to: SOCI binds by reference.
struct PreparedStatements::Statement {
    Statement(soci::session& session, const std::string& text, std::size_t count)
        : values(count), indicators(count, soci::i_null), statement(session) {
        statement.exchange(soci::into(row));
        for (std::size_t i = 0; i < count; ++i) statement.exchange(soci::use(values[i], indicators[i]));
        statement.alloc();
        statement.prepare(text);
        statement.define_and_bind();
    }

    ResultSet run(const StatementValues& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            values[i] = params[i].value_or("");
            indicators[i] = params[i] ? soci::i_ok : soci::i_null;
        }
        bool got = statement.execute(true);
        ResultSet result;
        for (std::size_t c = 0; c < row.size(); ++c)
            result.columns.push_back({row.get_properties(c).get_name(), columnType(row.get_properties(c))});
        for (; got; got = statement.fetch()) {
            wire::Row& out = result.rows.emplace_back();
            for (std::size_t c = 0; c < row.size(); ++c) out.push_back(columnValue(row, c));
        }
        return result;
    }

    std::vector<std::string> values;
    std::vector<soci::indicator> indicators;
    soci::row row;
    soci::statement statement;
};

ResultSet readResult(soci::session& session, const std::string& statement, const StatementValues& params) {
    return PreparedStatements(session).read(statement, params);
}

namespace {

constexpr std::size_t maximumStatements = 64;

}  // namespace

PreparedStatements::PreparedStatements(soci::session& session) : session_(session) {}
PreparedStatements::~PreparedStatements() = default;

ResultSet PreparedStatements::read(const std::string& statement, const StatementValues& params) {
    // The number of values is part of the key: the same text is never prepared with other bindings.
    const std::string key = std::to_string(params.size()) + '\n' + statement;
    auto found = statements_.find(key);
    try {
        if (found == statements_.end()) {
            // On Firebird a value's length is part of the text, so texts are as many as the lengths
            // typed: a few dozen statements is more than the lookups need, and the limit of memory.
            if (statements_.size() >= maximumStatements) statements_.clear();
            found = statements_.emplace(key, std::make_unique<Statement>(session_, statement, params.size())).first;
        }
        return found->second->run(params);
    } catch (const soci::soci_error& e) {
        if (found != statements_.end()) statements_.erase(found);
        throw db::DatabaseError(e.what());
    }
}

}  // namespace host
