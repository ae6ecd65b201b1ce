#include "sql/Query.h"

#include "RowReading.h"
#include "strings/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace server::sql {

namespace {

// The column as a number, whatever type the database reports it with.
wire::Value numberOf(const soci::row& row, std::size_t i) {
    switch (row.get_properties(i).get_data_type()) {
        case soci::dt_double: return row.get<double>(i);
        case soci::dt_integer: return static_cast<double>(row.get<int>(i));
        case soci::dt_long_long: return static_cast<double>(row.get<long long>(i));
        case soci::dt_unsigned_long_long: return static_cast<double>(row.get<unsigned long long>(i));
        case soci::dt_string: {
            const std::string text = row.get<std::string>(i);
            char* end = nullptr;
            const double d = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(d))
                throw soci::soci_error("column " + std::to_string(i + 1) + " holds \"" + text + "\", not a number");
            return d;
        }
        default: throw soci::soci_error("column " + std::to_string(i + 1) + " is not a number");
    }
}

wire::Value textOf(const soci::row& row, std::size_t i, int size) {
    std::string text;
    switch (row.get_properties(i).get_data_type()) {
        case soci::dt_string: text = row.get<std::string>(i); break;
        case soci::dt_integer: text = std::to_string(row.get<int>(i)); break;
        case soci::dt_long_long: text = std::to_string(row.get<long long>(i)); break;
        case soci::dt_unsigned_long_long: text = std::to_string(row.get<unsigned long long>(i)); break;
        case soci::dt_double: text = wire::displayText(row.get<double>(i)); break;
        case soci::dt_date: text = fromTm(row.get<std::tm>(i)).iso(); break;
        default: throw soci::soci_error("column " + std::to_string(i + 1) + " cannot be read as text");
    }
    // A text of no more bytes than the size has no more characters either.
    if (size > 0 && text.size() > static_cast<std::size_t>(size))
        text = strings::utf8Truncate(text, static_cast<std::size_t>(size));
    return text;
}

// SQLite keeps date-times as texts "YYYY-MM-DD hh:mm:ss", as they were bound.
wire::Value dateTimeOf(const soci::row& row, std::size_t i) {
    const auto type = row.get_properties(i).get_data_type();
    if (type == soci::dt_date) return fromTm(row.get<std::tm>(i));
    if (type == soci::dt_string) {
        const std::string text = row.get<std::string>(i);
        std::tm tm{};
        char separator = 0;
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &separator,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec) == 7) {
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            return fromTm(tm);
        }
    }
    throw soci::soci_error("column " + std::to_string(i + 1) + " is not a date-time");
}

wire::Value valueOf(const soci::row& row, std::size_t i, const wire::FieldDef& field) {
    if (row.get_indicator(i) == soci::i_null) return wire::Null{};
    switch (field.type) {
        case wire::FieldType::String: return textOf(row, i, field.size);
        case wire::FieldType::Float: return numberOf(row, i);
        case wire::FieldType::DateTime: return dateTimeOf(row, i);
    }
    return wire::Null{};
}

}  // namespace

wire::Row readRow(const soci::row& row, const std::vector<wire::FieldDef>& fields) {
    if (row.size() != fields.size())
        throw soci::soci_error("the query returns " + std::to_string(row.size()) + " columns, expected " +
                               std::to_string(fields.size()));
    wire::Row values;
    values.reserve(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) values.push_back(valueOf(row, i, fields[i]));
    return values;
}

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
    for (const soci::row& row : rows) packet.rows.push_back(readRow(row, packet.fields));
    return packet;
}

}  // namespace server::sql
