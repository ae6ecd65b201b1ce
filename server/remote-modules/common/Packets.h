#pragma once
// Field lists of the packets, written as the receiving datasets list them.

#include <string>
#include <vector>

#include "wire/DataPacket.h"

namespace server::modules {

inline wire::FieldDef text(std::string name, int size) { return {std::move(name), wire::FieldType::String, size}; }
inline wire::FieldDef number(std::string name) { return {std::move(name), wire::FieldType::Float, 0}; }
inline wire::FieldDef dateTime(std::string name) { return {std::move(name), wire::FieldType::DateTime, 0}; }

}  // namespace server::modules
