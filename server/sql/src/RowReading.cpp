/*
 * Turns a SOCI result row into packet values in two steps. cellOf takes a column apart into a Cell
 * tagged with the kind of value the database gave, and valueOf converts that Cell to the type its
 * field asks for. A value that cannot be converted throws a soci_error naming its column, while a
 * null passes through as Null for any field type.
 */
#include "RowReading.h"

#include "sql/Params.h"
#include "strings/Utf8.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace server::sql {

namespace {

// Messages count columns from 1, so index 0 is reported as "column 1".
soci::soci_error columnError(std::size_t column, const std::string& what) {
    return soci::soci_error("column " + std::to_string(column + 1) + " " + what);
}

wire::Value numberOf(const Cell& cell, std::size_t column) {
    switch (cell.kind) {
        case Cell::Kind::Real: return cell.real;
        case Cell::Kind::Integer: return static_cast<double>(cell.integer);
        case Cell::Kind::Unsigned: return static_cast<double>(cell.unsignedInteger);
        case Cell::Kind::Text: {
            char* end = nullptr;
            // The whole text must be a number: "12.5" is read to its end, while "12abc" stops at
            // "a" and is refused. An empty text also ends at its terminator, hence its own test,
            // and "1e999" overflows to infinity, which isfinite refuses.
            const double d = std::strtod(cell.text.c_str(), &end);
            if (cell.text.empty() || *end != '\0' || !std::isfinite(d))
                throw columnError(column, "holds \"" + cell.text + "\", not a number");
            return d;
        }
        default: throw columnError(column, "is not a number");
    }
}

// Moves the text out of the cell, so a text cell can be read only once per filling. A size of 0 or
// less sets no limit; with size 3, "São" (4 bytes) goes on to utf8Truncate while "Sao" (3 bytes)
// does not.
wire::Value textOf(Cell& cell, std::size_t column, int size) {
    std::string text;
    switch (cell.kind) {
        case Cell::Kind::Text: text = std::move(cell.text); break;
        case Cell::Kind::Integer: text = std::to_string(cell.integer); break;
        case Cell::Kind::Unsigned: text = std::to_string(cell.unsignedInteger); break;
        case Cell::Kind::Real: text = wire::displayText(cell.real); break;
        case Cell::Kind::Date: text = fromTm(cell.date).iso(); break;
        default: throw columnError(column, "cannot be read as text");
    }
    // A text of no more bytes than the size has no more characters either.
    if (size > 0 && text.size() > static_cast<std::size_t>(size))
        text = strings::utf8Truncate(text, static_cast<std::size_t>(size));
    return text;
}

// SQLite keeps date-times as texts "YYYY-MM-DD hh:mm:ss", as they were bound.
wire::Value dateTimeOf(const Cell& cell, std::size_t column) {
    if (cell.kind == Cell::Kind::Date) return fromTm(cell.date);
    if (cell.kind == Cell::Kind::Text) {
        std::tm tm{};
        char separator = 0;
        // All seven parts must be read, so a date without a time gives 3 and is refused. The
        // separator may be any one character, a space or "T" alike.
        if (std::sscanf(cell.text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &separator,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec) == 7) {
            // std::tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11.
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            return fromTm(tm);
        }
    }
    throw columnError(column, "is not a date-time");
}

// Sets the kind and only the member that goes with it; the others may still hold an earlier
// column's value, so read them by kind.
Cell& cellOf(const soci::row& row, std::size_t i, Cell& cell) {
    // Tested first because row.get throws on a null.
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

wire::Value valueOf(Cell& cell, std::size_t column, const wire::FieldDef& field) {
    if (cell.kind == Cell::Kind::Null) return wire::Null{};
    switch (field.type) {
        case wire::FieldType::String: return textOf(cell, column, field.size);
        case wire::FieldType::Float: return numberOf(cell, column);
        case wire::FieldType::DateTime: return dateTimeOf(cell, column);
    }
    return wire::Null{};
}

// readRow indexes the fields by column position, so a shorter list would be read past its end.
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
