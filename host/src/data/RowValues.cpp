/*
 * Translates SOCI's column types and values into the wire's. The two functions must agree: the
 * type announced for a column has to fit the values then read from its rows, so a new type belongs
 * in both switches.
 */
#include "host/data/RowValues.h"

#include <ctime>

#include "db/Database.h"

namespace host {

wire::FieldType columnType(const soci::column_properties& column) {
    switch (column.get_data_type()) {
        case soci::dt_double:
        case soci::dt_integer:
        case soci::dt_long_long:
        // All numbers travel as Float, integers included, to match the doubles columnValue makes.
        case soci::dt_unsigned_long_long: return wire::FieldType::Float;
        case soci::dt_date: return wire::FieldType::DateTime;
        default: return wire::FieldType::String;
    }
}

wire::Value columnValue(const soci::row& row, std::size_t column) {
    // The null test comes first because SOCI's get throws on a null; it also lets a null in a
    // binary column through.
    if (row.get_indicator(column) == soci::i_null) return wire::Null{};
    const auto& properties = row.get_properties(column);
    switch (properties.get_data_type()) {
        case soci::dt_string:
        case soci::dt_xml: return row.get<std::string>(column);
        case soci::dt_double: return row.get<double>(column);
        case soci::dt_integer: return static_cast<double>(row.get<int>(column));
        case soci::dt_long_long: return static_cast<double>(row.get<long long>(column));
        // A double holds whole numbers exactly up to 2^53; larger ones may be rounded.
        case soci::dt_unsigned_long_long: return static_cast<double>(row.get<unsigned long long>(column));
        case soci::dt_date: {
            const std::tm t = row.get<std::tm>(column);
            // std::tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
            return wire::DateTime::fromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
        }
        case soci::dt_blob: break;
    }
    throw db::DatabaseError("column " + properties.get_name() + " holds binary data, which is not read");
}

}  // namespace host
