#pragma once
// A result row read by position into packet values of the given fields.

#include <soci/soci.h>

#include "wire/DataPacket.h"

namespace server::sql {

wire::Row readRow(const soci::row& row, const std::vector<wire::FieldDef>& fields);

}  // namespace server::sql
