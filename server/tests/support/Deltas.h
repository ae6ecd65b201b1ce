#pragma once
// Change sets written the way the screen's datasets send them.

#include <map>
#include <string>

#include "wire/DataPacket.h"

namespace server::testing {

inline wire::DeltaRow inserted(const wire::Row& values) {
    wire::DeltaRow r;
    r.status = wire::RowStatus::Inserted;
    for (const auto& v : values) r.current.emplace_back(v);
    return r;
}

inline wire::DeltaRow deleted(wire::Row original) {
    wire::DeltaRow r;
    r.status = wire::RowStatus::Deleted;
    r.original = std::move(original);
    return r;
}

// A modified row: its values as loaded, and the new value of each changed field by name.
inline wire::DeltaRow modified(const std::vector<wire::FieldDef>& fields, wire::Row original,
                               const std::map<std::string, wire::Value>& changes) {
    wire::DeltaRow r;
    r.status = wire::RowStatus::Modified;
    r.original = std::move(original);
    r.current.assign(fields.size(), std::nullopt);
    for (const auto& [name, value] : changes)
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) r.current[i] = value;
    return r;
}

}  // namespace server::testing
