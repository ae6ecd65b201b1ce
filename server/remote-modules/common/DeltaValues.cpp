#include "DeltaValues.h"

namespace server::modules {

// An empty current slot means the field was not set: a modified row falls back to its original,
// while an inserted row, having none, gives null.
wire::Value finalValue(const wire::Delta& delta, const wire::DeltaRow& row, std::string_view field) {
    const int index = delta.fieldIndex(field);
    if (index < 0) return wire::Null{};
    const auto i = static_cast<std::size_t>(index);
    if (row.status != wire::RowStatus::Deleted && i < row.current.size() && row.current[i]) return *row.current[i];
    if (row.status == wire::RowStatus::Inserted) return wire::Null{};
    return row.original.at(i);
}

}  // namespace server::modules
