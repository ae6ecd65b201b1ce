/*
 * Finds fields by name and names the row states. Both fieldIndex methods search the list one by
 * one, while FieldNames looks up a normalised key in a hash map; each gives -1 for an unknown
 * name, and the first of several fields with the same name wins.
 */
#include "wire/DataPacket.h"

#include <algorithm>

#include "strings/Names.h"

namespace wire {

namespace {

int indexOf(const std::vector<FieldDef>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (strings::sameName(fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

// The key of a name in FieldNames: the name with ASCII letters in upper case, as sameName compares.
std::string key(std::string_view name) {
    std::string k(name);
    // "Qty" and "qty" both become "QTY"; bytes outside a to z, those of accented letters included,
    // stay as they are.
    std::transform(k.begin(), k.end(), k.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return k;
}

}  // namespace

int DataPacket::fieldIndex(std::string_view name) const { return indexOf(fields, name); }
int Delta::fieldIndex(std::string_view name) const { return indexOf(fields, name); }

std::string_view statusName(RowStatus status) {
    switch (status) {
        case RowStatus::Inserted: return "inserted";
        case RowStatus::Modified: return "modified";
        case RowStatus::Deleted: return "deleted";
    }
    return "?";
}

FieldNames::FieldNames(const std::vector<FieldDef>& fields) {
    positions_.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) add(fields[i].name, static_cast<int>(i));
}

// try_emplace leaves an existing entry alone, so a repeated name keeps its first position.
bool FieldNames::add(std::string_view name, int position) { return positions_.try_emplace(key(name), position).second; }

int FieldNames::find(std::string_view name) const {
    const auto it = positions_.find(key(name));
    return it == positions_.end() ? -1 : it->second;
}

}  // namespace wire
