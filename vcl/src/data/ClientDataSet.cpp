#include "vcl/data/ClientDataSet.h"

#include "vcl/Texts.h"

#include <algorithm>
#include <string>

#include "strings/Utf8.h"

namespace vcl {

namespace {

bool holds(const wire::Value& value, const wire::FieldDef& field) {
    switch (field.type) {
        case wire::FieldType::String: return std::holds_alternative<std::string>(value);
        case wire::FieldType::Float: return std::holds_alternative<double>(value);
        case wire::FieldType::DateTime: return std::holds_alternative<wire::DateTime>(value);
    }
    return false;
}

// The packet's column for each defined field; an error message when a field is missing or a value
// does not fit.
std::string matchPacket(const std::vector<wire::FieldDef>& fields, const wire::DataPacket& packet,
                        std::vector<std::size_t>& columns) {
    columns.clear();
    for (const auto& f : fields) {
        const int column = packet.fieldIndex(f.name);
        if (column < 0) return libText(LibText::PacketFieldMissing, {f.name});
        columns.push_back(static_cast<std::size_t>(column));
    }
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const wire::Row& row = packet.rows[r];
        if (row.size() != packet.fields.size())
            return libText(LibText::PacketRowSize,
                           {std::to_string(r + 1), std::to_string(row.size()), std::to_string(packet.fields.size())});
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const wire::Value& v = row[columns[i]];
            if (wire::isNull(v)) continue;
            const std::string rowNumber = std::to_string(r + 1);
            if (!holds(v, fields[i]))
                return libText(LibText::PacketValueType, {rowNumber, fields[i].name, wire::typeName(fields[i].type)});
            if (fields[i].size > 0 && strings::utf8Length(std::get<std::string>(v)) > static_cast<std::size_t>(fields[i].size))
                return libText(LibText::PacketTextTooLong, {rowNumber, fields[i].name, std::to_string(fields[i].size)});
        }
    }
    return {};
}

bool sameLayout(const std::vector<wire::FieldDef>& defs, const std::vector<std::size_t>& columns, std::size_t width) {
    if (defs.size() != width) return false;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] != i) return false;
    return true;
}

}  // namespace

void ClientDataSet::setData(const wire::DataPacket& packet) { setData(wire::DataPacket(packet)); }

void ClientDataSet::setData(wire::DataPacket&& packet) {
    const bool makeFields = fieldCount() == 0 || (fieldsFromPacket_ && fieldDefs() != packet.fields);
    const std::vector<wire::FieldDef> defs = makeFields ? packet.fields : fieldDefs();
    std::vector<std::size_t> columns;
    if (const std::string problem = matchPacket(defs, packet, columns); !problem.empty()) fail(problem);
    if (makeFields)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] != i) fail(libText(LibText::PacketDuplicateField, {defs[i].name}));

    std::vector<wire::Row> rows;
    if (sameLayout(defs, columns, packet.fields.size())) {
        rows = std::move(packet.rows);
    } else {
        rows.reserve(packet.rows.size());
        for (auto& source : packet.rows) {
            wire::Row row;
            row.reserve(columns.size());
            for (std::size_t column : columns) row.push_back(std::move(source[column]));
            rows.push_back(std::move(row));
        }
    }
    if (makeFields) {
        close();
        redefineFields(defs);
        fieldsFromPacket_ = true;
    }
    load(std::move(rows));
}

wire::DataPacket ClientDataSet::data() const {
    wire::DataPacket packet;
    packet.fields = fieldDefs();
    packet.rows.reserve(store().size());
    for (std::size_t i = 0; i < store().size(); ++i)
        if (!store().pending(i)) packet.rows.push_back(store().values(i));
    return packet;
}

void ClientDataSet::cancelUpdates() {
    cancel();
    resync(store().cancelAll(static_cast<std::size_t>(std::max(recNo() - 1, 0))));
}

}  // namespace vcl
