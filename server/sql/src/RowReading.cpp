/*
 * Turns a row fetched through SOCI into a packet row. readRow() first checks the column count,
 * then takes each column apart into a Cell by the type SOCI reports and hands it to valueOf() for
 * conversion to the field's type.
 */
#include "RowReading.h"

namespace server::sql {

namespace {

// Null is tested first because SOCI's get throws on a null. Only the member of the cell's kind is
// written; the others may still hold an earlier column's value, so readers must go by kind.
Cell& cellOf(const soci::row& row, std::size_t i, Cell& cell) {
    if (row.get_indicator(i) == soci::i_null) {
        cell.kind = Cell::Kind::Null;
        return cell;
    }
    switch (row.get_properties(i).get_data_type()) {
        case soci::dt_string:
            cell.kind = Cell::Kind::Text;
            cell.text = row.get<std::string>(i);
            break;
        case soci::dt_integer:
            cell.kind = Cell::Kind::Integer;
            cell.integer = row.get<int>(i);
            break;
        case soci::dt_long_long:
            cell.kind = Cell::Kind::Integer;
            cell.integer = row.get<long long>(i);
            break;
        case soci::dt_unsigned_long_long:
            cell.kind = Cell::Kind::Unsigned;
            cell.unsignedInteger = row.get<unsigned long long>(i);
            break;
        case soci::dt_double:
            cell.kind = Cell::Kind::Real;
            cell.real = row.get<double>(i);
            break;
        case soci::dt_date:
            cell.kind = Cell::Kind::Date;
            cell.date = row.get<std::tm>(i);
            break;
        default: cell.kind = Cell::Kind::Other;
    }
    return cell;
}

}  // namespace

// Keeps readRow() from indexing past the end of fields.
void expectColumns(std::size_t columns, const std::vector<wire::FieldDef>& fields) {
    if (columns != fields.size())
        throw soci::soci_error("the query returns " + std::to_string(columns) + " columns, expected " +
                               std::to_string(fields.size()));
}

wire::Row readRow(const soci::row& row, const std::vector<wire::FieldDef>& fields) {
    expectColumns(row.size(), fields);
    wire::Row values;
    values.reserve(row.size());
    Cell cell;
    for (std::size_t i = 0; i < row.size(); ++i) values.push_back(valueOf(cellOf(row, i, cell), i, fields[i]));
    return values;
}

}  // namespace server::sql
