#pragma once
// The server's tables, described once: the schema is created and upgraded from these descriptions,
// and the remote methods take their packet fields from them where a packet mirrors a table.

#include <string>
#include <vector>

#include "sql/FieldTypes.h"
#include "wire/DataPacket.h"

namespace server::schema {

using ColumnType = sql::ColumnType;

struct Column {
    std::string name;
    ColumnType type = ColumnType::Text;
    int size = 0;  // characters of a text column
    bool notNull = false;
};

struct Table {
    std::string name;
    std::vector<Column> columns;
    std::vector<std::string> primaryKey;
    std::vector<std::string> constraints;  // further table constraints, as SQL
};

// Every table of the server, in an order in which each one's references already exist.
const std::vector<Table>& tables();
const Table& table(std::string_view name);

// The packet field that carries a column: texts keep their size, numbers are floats.
wire::FieldDef fieldOf(const Column& column);
std::vector<wire::FieldDef> fieldsOf(const Table& table);

}  // namespace server::schema
