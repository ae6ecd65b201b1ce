#pragma once
// JSON form of data packets and change sets (written down in docs/protocol.md).
// Decoding checks everything and throws WireError with a message that says what is wrong and where;
// it holds at most a small multiple of the text's size, and refuses nesting deeper than a few levels.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wire/DataPacket.h"

namespace wire {

nlohmann::json toJson(const Value& value, FieldType type);
nlohmann::json toJson(const DataPacket& packet);
nlohmann::json rowsToJson(const DataPacket& packet);  // its "rows" alone

nlohmann::json toJson(const Delta& delta);

std::string encodePacket(const DataPacket& packet);
DataPacket decodePacket(std::string_view text);
std::string encodeDelta(const Delta& delta);
Delta decodeDelta(std::string_view text);

// Writes JSON text, turning a text that is not UTF-8 into a WireError.
std::string dumpJson(const nlohmann::json& j);

}  // namespace wire
