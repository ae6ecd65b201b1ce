#pragma once
// Reading a change set's rows by field name.

#include <string_view>

#include "wire/DataPacket.h"

namespace server::modules {

// The value a field has once the row is applied: an inserted row's value, a modified row's new
// value when the field was changed and its original otherwise, a deleted row's original.
// Null when the change set does not carry the field.
wire::Value finalValue(const wire::Delta& delta, const wire::DeltaRow& row, std::string_view field);

}  // namespace server::modules
