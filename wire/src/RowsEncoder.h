#pragma once
// Writing a packet's rows as JSON text. The JSON library's encoder is the plain one; the direct one
// appends the same bytes without building the library's document first, for the replies that carry
// many rows (wire/tests/rows_encoder_test.cpp holds the two to the same text and refusals).

#include <string>

#include "wire/DataPacket.h"

namespace wire {

class RowsEncoder {
public:
    virtual ~RowsEncoder() = default;
    // Appends the packet's rows, a JSON array of arrays in field order, to `out`; WireError when a
    // row has another number of values than the fields, a value does not fit its field's type, a
    // number is not finite or a text is not UTF-8.
    virtual void append(std::string& out, const DataPacket& packet) const = 0;
};

const RowsEncoder& libraryRowsEncoder();  // out += dumpJson(rowsToJson(packet))
const RowsEncoder& directRowsEncoder();

// Refuses a row (named `where` in the message) with another number of values than the fields.
void checkRowSize(const Row& row, const std::vector<FieldDef>& fields, std::string_view where);

}  // namespace wire
