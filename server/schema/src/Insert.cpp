/*
 * Builds and runs a single-row INSERT from a table's catalog description, binding the values
 * instead of writing them into the SQL.
 */
#include <stdexcept>

#include "schema/Catalog.h"
#include "schema/Schema.h"
#include "sql/Query.h"

namespace server::schema {

void insert(soci::session& session, std::string_view tableName, const std::vector<wire::Value>& values) {
    const Table& t = table(tableName);
    // Checked before any SQL is built, since the loop pairs values and columns by index.
    if (values.size() != t.columns.size())
        throw std::logic_error("table " + t.name + " has " + std::to_string(t.columns.size()) + " columns, " +
                               std::to_string(values.size()) + " values given");
    std::string columns, placeholders;
    sql::Params params;
    for (std::size_t i = 0; i < values.size(); ++i) {
        columns += (i ? ", " : "") + t.columns[i].name;
        placeholders += (i ? ", :p" : ":p") + std::to_string(i + 1);
        const double* number = std::get_if<double>(&values[i]);
        // Packet numbers are doubles; 3.0 is bound as 3 here. A null is not a double, so it takes
        // the other branch.
        if (number && t.columns[i].type == ColumnType::Integer)
            params.integer(static_cast<long long>(*number));
        else
            params.value(values[i]);
    }
    sql::execute(session, "INSERT INTO " + t.name + " (" + columns + ") VALUES (" + placeholders + ")", params);
}

}  // namespace server::schema
