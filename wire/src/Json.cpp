#include "wire/Json.h"

#include <cmath>

#include "strings/Names.h"
#include "strings/Utf8.h"

namespace wire {

using nlohmann::json;

namespace {

int indexOf(const std::vector<FieldDef>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (strings::sameName(fields[i].name, name)) return static_cast<int>(i);
    return -1;
}

const json& member(const json& j, const char* key, std::string_view where) {
    if (!j.is_object()) throw WireError(std::string(where) + " is not an object");
    auto it = j.find(key);
    if (it == j.end()) throw WireError(std::string(where) + " has no \"" + key + "\"");
    return *it;
}

json fieldsToJson(const std::vector<FieldDef>& fields) {
    json out = json::array();
    for (const auto& f : fields) {
        json d = json::object();
        d["name"] = f.name;
        d["type"] = typeName(f.type);
        if (f.type == FieldType::String) d["size"] = f.size;
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<FieldDef> fieldsFromJson(const json& j) {
    if (!j.is_array()) throw WireError("\"fields\" is not an array");
    std::vector<FieldDef> fields;
    fields.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string where = "field " + std::to_string(i + 1);
        const json& name = member(j[i], "name", where);
        const json& type = member(j[i], "type", where);
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            throw WireError(where + " has no name");
        FieldDef f;
        f.name = name.get<std::string>();
        if (indexOf(fields, f.name) >= 0) throw WireError("field " + f.name + " is defined twice");
        const std::string t = type.is_string() ? type.get<std::string>() : std::string{};
        if (t == "string") {
            const json& size = member(j[i], "size", "field " + f.name);
            if (!size.is_number_integer() || size.get<long long>() < 0 || size.get<long long>() > 1'000'000)
                throw WireError("field " + f.name + " has an invalid size");
            f.type = FieldType::String;
            f.size = size.get<int>();
        } else if (t == "float") {
            f.type = FieldType::Float;
        } else if (t == "datetime") {
            f.type = FieldType::DateTime;
        } else {
            throw WireError("field " + f.name + " has an unknown type " + type.dump());
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

// {"fields": ..., "rows": ...}, moving both in (a braced list would copy them).
json fieldsAndRows(json fields, json rows) {
    json out = json::object();
    out["fields"] = std::move(fields);
    out["rows"] = std::move(rows);
    return out;
}

json rowToJson(const Row& row, const std::vector<FieldDef>& fields, std::string_view where) {
    if (row.size() != fields.size())
        throw WireError(std::string(where) + " has " + std::to_string(row.size()) + " values, expected " +
                        std::to_string(fields.size()));
    json out = json::array();
    for (std::size_t i = 0; i < row.size(); ++i) out.push_back(toJson(row[i], fields[i].type));
    return out;
}

Row rowFromJson(const json& j, const std::vector<FieldDef>& fields, const std::string& where) {
    if (!j.is_array()) throw WireError(where + " is not an array");
    if (j.size() != fields.size())
        throw WireError(where + " has " + std::to_string(j.size()) + " values, expected " +
                        std::to_string(fields.size()));
    Row row;
    row.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        try {
            row.push_back(valueFromJson(j[i], fields[i]));
        } catch (const WireError& e) {
            throw WireError(where + ": " + e.what());
        }
    }
    return row;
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

json toJson(const Value& value, FieldType type) {
    if (isNull(value)) return nullptr;
    switch (type) {
        case FieldType::String:
            if (auto s = std::get_if<std::string>(&value)) return *s;
            break;
        case FieldType::Float:
            if (auto d = std::get_if<double>(&value)) {
                if (!std::isfinite(*d)) throw WireError("a number that is not finite cannot be sent");
                return *d;
            }
            break;
        case FieldType::DateTime:
            if (auto t = std::get_if<DateTime>(&value)) return t->iso();
            break;
    }
    throw WireError("a value does not match its field's type " + std::string(typeName(type)));
}

Value valueFromJson(const json& j, const FieldDef& field) {
    if (j.is_null()) return Null{};
    switch (field.type) {
        case FieldType::String:
            if (j.is_string()) {
                const auto& s = j.get_ref<const std::string&>();
                if (field.size > 0 && strings::utf8Length(s) > static_cast<std::size_t>(field.size))
                    throw WireError("field " + field.name + ": text longer than " + std::to_string(field.size) +
                                    " characters");
                return s;
            }
            break;
        case FieldType::Float:
            if (j.is_number()) return j.get<double>();
            break;
        case FieldType::DateTime:
            if (j.is_string()) {
                try {
                    return DateTime::parseIso(j.get_ref<const std::string&>());
                } catch (const WireError& e) {
                    throw WireError("field " + field.name + ": " + e.what());
                }
            }
            break;
    }
    throw WireError("field " + field.name + ": expected " + std::string(typeName(field.type)) + ", got " +
                    j.type_name());
}

json rowsToJson(const DataPacket& packet) {
    json rows = json::array();
    for (std::size_t r = 0; r < packet.rows.size(); ++r)
        rows.push_back(rowToJson(packet.rows[r], packet.fields, "row " + std::to_string(r + 1)));
    return rows;
}

json toJson(const DataPacket& packet) { return fieldsAndRows(fieldsToJson(packet.fields), rowsToJson(packet)); }

DataPacket packetFromJson(const json& j) {
    DataPacket p;
    p.fields = fieldsFromJson(member(j, "fields", "data packet"));
    const json& rows = member(j, "rows", "data packet");
    if (!rows.is_array()) throw WireError("\"rows\" is not an array");
    p.rows.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        p.rows.push_back(rowFromJson(rows[r], p.fields, "row " + std::to_string(r + 1)));
    return p;
}

json toJson(const Delta& delta) {
    json rows = json::array();
    for (std::size_t r = 0; r < delta.rows.size(); ++r) {
        const DeltaRow& d = delta.rows[r];
        const std::string where = "change " + std::to_string(r + 1);
        json row = {{"status", statusName(d.status)}};
        if (d.status == RowStatus::Inserted) {
            Row values;
            for (const auto& v : d.current) values.push_back(v.value_or(Null{}));
            row["values"] = rowToJson(values, delta.fields, where);
        } else {
            row["original"] = rowToJson(d.original, delta.fields, where);
        }
        if (d.status == RowStatus::Modified) {
            if (d.current.size() != delta.fields.size())
                throw WireError(where + " has " + std::to_string(d.current.size()) + " changes, expected " +
                                std::to_string(delta.fields.size()));
            json changes = json::object();
            for (std::size_t i = 0; i < d.current.size(); ++i)
                if (d.current[i]) changes[delta.fields[i].name] = toJson(*d.current[i], delta.fields[i].type);
            row["changes"] = std::move(changes);
        }
        rows.push_back(std::move(row));
    }
    return fieldsAndRows(fieldsToJson(delta.fields), std::move(rows));
}

Delta deltaFromJson(const json& j) {
    Delta delta;
    delta.fields = fieldsFromJson(member(j, "fields", "change set"));
    const json& rows = member(j, "rows", "change set");
    if (!rows.is_array()) throw WireError("\"rows\" is not an array");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string where = "change " + std::to_string(r + 1);
        const json& status = member(rows[r], "status", where);
        const std::string s = status.is_string() ? status.get<std::string>() : status.dump();
        DeltaRow d;
        if (s == "inserted") {
            d.status = RowStatus::Inserted;
            for (auto& v : rowFromJson(member(rows[r], "values", where), delta.fields, where))
                d.current.emplace_back(std::move(v));
        } else if (s == "modified" || s == "deleted") {
            d.status = s == "modified" ? RowStatus::Modified : RowStatus::Deleted;
            d.original = rowFromJson(member(rows[r], "original", where), delta.fields, where + " original");
        } else {
            throw WireError(where + " has an unknown status \"" + s + "\"");
        }
        if (d.status == RowStatus::Modified) {
            const json& changes = member(rows[r], "changes", where);
            if (!changes.is_object()) throw WireError(where + ": \"changes\" is not an object");
            d.current.assign(delta.fields.size(), std::nullopt);
            for (const auto& [name, value] : changes.items()) {
                const int i = indexOf(delta.fields, name);
                if (i < 0) throw WireError(where + " changes an unknown field " + name);
                try {
                    d.current[static_cast<std::size_t>(i)] = valueFromJson(value, delta.fields[static_cast<std::size_t>(i)]);
                } catch (const WireError& e) {
                    throw WireError(where + ": " + e.what());
                }
            }
        }
        delta.rows.push_back(std::move(d));
    }
    return delta;
}

json parseJson(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw WireError(std::string("malformed JSON: ") + e.what());
    }
}

std::string dumpJson(const json& j) {
    try {
        return j.dump();
    } catch (const json::type_error& e) {
        throw WireError(std::string("a text cannot be sent: ") + e.what());
    }
}

std::string encodePacket(const DataPacket& packet) { return dumpJson(toJson(packet)); }
DataPacket decodePacket(std::string_view text) { return packetFromJson(parseJson(text)); }
std::string encodeDelta(const Delta& delta) { return dumpJson(toJson(delta)); }
Delta decodeDelta(std::string_view text) { return deltaFromJson(parseJson(text)); }

}  // namespace wire
