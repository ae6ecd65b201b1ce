#pragma once
// Reading the rows of a SOCI result as wire values, whatever the engine's own column types.

#include <soci/soci.h>

#include "wire/Value.h"

namespace host {

// The field type that holds a column's values: numbers as Float, dates as DateTime, the rest as String.
wire::FieldType columnType(const soci::column_properties& column);

// The value of a row's column, null kept as null.
wire::Value columnValue(const soci::row& row, std::size_t column);

}  // namespace host
