#pragma once
// What each field type is in the server's databases, in one place: the column type of the server's
// tables that holds it, how such a column is declared, and how a value a database gives is read as
// a value of the field type (RowReading.h).

#include <string>

#include "db/Database.h"
#include "wire/DataPacket.h"

namespace server::sql {

enum class ColumnType { Text, Number, Integer, Timestamp, Identity };

// The packet field that carries a column of that type: texts keep their size (in characters),
// numbers of every kind are floats.
wire::FieldDef fieldOf(std::string name, ColumnType type, int size);

// The column's type as CREATE TABLE declares it on that kind of database.
std::string declaration(ColumnType type, int size, db::Kind kind);

}  // namespace server::sql
