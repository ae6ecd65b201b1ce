/*
 * Encodes packets and change sets as text through nlohmann::json. The `toJson` overloads build a
 * whole tree from field definitions and rows, with cell values going through `types::write` into a
 * JsonOut, and `encodePacket` and `encodeDelta` dump that tree. Row lengths are checked before
 * cells are paired with fields by position. A wrong length, a value of the wrong type or a text
 * that cannot be dumped ends in a WireError.
 */
#include "wire/Json.h"

#include "FieldTypes.h"
#include "RowsEncoder.h"

namespace wire {

using nlohmann::json;

namespace {

json fieldsToJson(const std::vector<FieldDef>& fields) {
    // Made an array explicitly, so that no fields gives [] and not null.
    json out = json::array();
    for (const auto& f : fields) {
        json d = json::object();
        d["name"] = f.name;
        d["type"] = typeName(f.type);
        if (types::carriesSize(f.type)) d["size"] = f.size;
        out.push_back(std::move(d));
    }
    return out;
}

// {"fields": ..., "rows": ...}, moving both in (a braced list would copy them).
json fieldsAndRows(json fields, json rows) {
    json out = json::object();
    out["fields"] = std::move(fields);
    out["rows"] = std::move(rows);
    return out;
}

json rowToJson(const Row& row, const std::vector<FieldDef>& fields, std::string_view where) {
    // Must come before the loop, which indexes `fields` by the row's length.
    checkRowSize(row, fields, where);
    json out = json::array();
    for (std::size_t i = 0; i < row.size(); ++i) out.push_back(toJson(row[i], fields[i].type));
    return out;
}

// Sets the JSON value of a value.
struct JsonOut {
    // A reference to the caller's json, which must outlive this writer.
    json& value;
    void null() { value = nullptr; }
    void text(const std::string& text) { value = text; }
    void text(std::string&& text) { value = std::move(text); }
    void number(double number) { value = number; }
};

}  // namespace

json toJson(const Value& value, FieldType type) {
    json out;
    JsonOut writer{out};
    types::write(value, type, writer);
    return out;
}

void checkRowSize(const Row& row, const std::vector<FieldDef>& fields, std::string_view where) {
    if (row.size() != fields.size())
        throw WireError(std::string(where) + " has " + std::to_string(row.size()) + " values, expected " +
                        std::to_string(fields.size()));
}

json rowsToJson(const DataPacket& packet) {
    json rows = json::array();
    for (std::size_t r = 0; r < packet.rows.size(); ++r)
        rows.push_back(rowToJson(packet.rows[r], packet.fields, "row " + std::to_string(r + 1)));
    return rows;
}

json toJson(const DataPacket& packet) { return fieldsAndRows(fieldsToJson(packet.fields), rowsToJson(packet)); }

json toJson(const Delta& delta) {
    json rows = json::array();
    for (std::size_t r = 0; r < delta.rows.size(); ++r) {
        const DeltaRow& d = delta.rows[r];
        const std::string where = "change " + std::to_string(r + 1);
        // nlohmann::json reads a braced list of key and value pairs as an object, so this is
        // {"status": ...}.
        json row = {{"status", statusName(d.status)}};
        if (d.status == RowStatus::Inserted) {
            Row values;
            // An inserted row is sent whole, so an empty slot goes out as null.
            for (const auto& v : d.current) values.push_back(v.value_or(Null{}));
            row["values"] = rowToJson(values, delta.fields, where);
        } else {
            row["original"] = rowToJson(d.original, delta.fields, where);
        }
        if (d.status == RowStatus::Modified) {
            // A modification needs a slot for every field, unchanged ones included, because slots
            // are matched to fields by position.
            if (d.current.size() != delta.fields.size())
                throw WireError(where + " has " + std::to_string(d.current.size()) + " changes, expected " +
                                std::to_string(delta.fields.size()));
            json changes = json::object();
            // Empty slots are left out and a set Null is sent as null, which is how the decoder
            // tells "unchanged" from "changed to null". With no slot set, "changes" is {}.
            for (std::size_t i = 0; i < d.current.size(); ++i)
                if (d.current[i]) changes[delta.fields[i].name] = toJson(*d.current[i], delta.fields[i].type);
            row["changes"] = std::move(changes);
        }
        rows.push_back(std::move(row));
    }
    return fieldsAndRows(fieldsToJson(delta.fields), std::move(rows));
}

std::string dumpJson(const json& j) {
    try {
        // dump throws a type_error on a string that is not valid UTF-8; callers get it as a
        // WireError like other refusals.
        return j.dump();
    } catch (const json::type_error& e) {
        throw WireError(std::string("a text cannot be sent: ") + e.what());
    }
}

std::string encodePacket(const DataPacket& packet) { return dumpJson(toJson(packet)); }
std::string encodeDelta(const Delta& delta) { return dumpJson(toJson(delta)); }

}  // namespace wire
