#pragma once
// A data packet: field definitions first, then rows of values in field order;
// and a change set (delta) of inserted, modified and deleted rows.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "strings/Utf8.h"
#include "wire/Value.h"

namespace wire {

struct FieldDef {
    std::string name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a text field; 0 for numbers and date-times
    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

// Whether a text fits its field: at most its size in characters (a size of 0 takes any length).
inline bool textFits(std::string_view text, const FieldDef& field) {
    const auto size = static_cast<std::size_t>(field.size);
    return field.size <= 0 || text.size() <= size || strings::utf8Length(text) <= size;
}

using Row = std::vector<Value>;

// Positions of fields by name, letter case ignored, for lists of fields too long to search one by one.
class FieldNames {
public:
    FieldNames() = default;
    explicit FieldNames(const std::vector<FieldDef>& fields);
    // Records the name at that position; false when an earlier field has the name already.
    bool add(std::string_view name, int position);
    // The position of the field with that name, or -1.
    int find(std::string_view name) const;

private:
    std::unordered_map<std::string, int> positions_;
};

struct DataPacket {
    std::vector<FieldDef> fields;
    std::vector<Row> rows;

    // Index of the field with that name (letter case ignored), or -1.
    int fieldIndex(std::string_view name) const;
    friend bool operator==(const DataPacket&, const DataPacket&) = default;
};

enum class RowStatus { Inserted, Modified, Deleted };
std::string_view statusName(RowStatus status);

struct DeltaRow {
    RowStatus status = RowStatus::Inserted;
    // Modified and deleted rows: the values the row had when it was loaded or last merged.
    Row original;
    // Inserted rows: every field. Modified rows: one entry per field, empty when the field was not
    // changed, a value (possibly null) when it was set. Deleted rows: unused.
    std::vector<std::optional<Value>> current;
    friend bool operator==(const DeltaRow&, const DeltaRow&) = default;
};

struct Delta {
    std::vector<FieldDef> fields;
    std::vector<DeltaRow> rows;
    int fieldIndex(std::string_view name) const;
    friend bool operator==(const Delta&, const Delta&) = default;
};

}  // namespace wire
