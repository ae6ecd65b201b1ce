#pragma once
// Result rows read by position into packet values of the given fields. Each database's rows are
// first taken apart into cells, so that every database's values are converted by the same rules.

#include <ctime>
#include <soci/soci.h>
#include <string>

#include "wire/DataPacket.h"

namespace server::sql {

// One value of a result row as the database gave it.
struct Cell {
    enum class Kind { Null, Integer, Unsigned, Real, Text, Date, Other };
    Kind kind = Kind::Null;
    long long integer = 0;
    unsigned long long unsignedInteger = 0;
    double real = 0;
    std::string text;
    std::tm date{};
};

// The value of the cell in column `column` (from 0) for its field: converted to the field's type, a
// text cut to the field's size, so that the packet always decodes on the other side. Each field
// type's conversion is in FieldTypes.cpp.
wire::Value valueOf(Cell& cell, std::size_t column, const wire::FieldDef& field);

// Refuses a result with another number of columns than the fields.
void expectColumns(std::size_t columns, const std::vector<wire::FieldDef>& fields);

wire::Row readRow(const soci::row& row, const std::vector<wire::FieldDef>& fields);

}  // namespace server::sql
