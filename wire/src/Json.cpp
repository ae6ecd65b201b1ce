#include "wire/Json.h"

#include <cmath>

#include "strings/Utf8.h"

namespace wire {

using nlohmann::json;

namespace {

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

// {"fields": ..., "rows": ...}, moving both in (a braced list would copy them).
json fieldsAndRows(json fields, json rows) {
    json out = json::object();
    out["fields"] = std::move(fields);
    out["rows"] = std::move(rows);
    return out;
}

void checkRowSize(const Row& row, const std::vector<FieldDef>& fields, std::string_view where) {
    if (row.size() != fields.size())
        throw WireError(std::string(where) + " has " + std::to_string(row.size()) + " values, expected " +
                        std::to_string(fields.size()));
}

json rowToJson(const Row& row, const std::vector<FieldDef>& fields, std::string_view where) {
    checkRowSize(row, fields, where);
    json out = json::array();
    for (std::size_t i = 0; i < row.size(); ++i) out.push_back(toJson(row[i], fields[i].type));
    return out;
}

// A text as the JSON library writes it (without escaping what is not ASCII).
// Text that is not UTF-8 is refused, as the library refuses it.
void appendString(std::string& out, std::string_view text) {
    if (!strings::utf8Valid(text)) {
        out += dumpJson(json(std::string(text)));  // throws the library's own error
        return;
    }
    out += '"';
    for (const char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    constexpr char hex[] = "0123456789abcdef";
                    out.append("\\u00").append(1, hex[ch >> 4]).append(1, hex[ch & 0xF]);
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const Value& value, FieldType type) {
    if (isNull(value)) {
        out += "null";
        return;
    }
    switch (type) {
        case FieldType::String:
            if (auto s = std::get_if<std::string>(&value)) return appendString(out, *s);
            break;
        case FieldType::Float:
            if (auto d = std::get_if<double>(&value)) {
                if (!std::isfinite(*d)) throw WireError("a number that is not finite cannot be sent");
                // The library's own shortest round-trip form, as it writes a number ("30.0", "1e+20").
                char digits[64];
                out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, *d));
                return;
            }
            break;
        case FieldType::DateTime:
            if (auto t = std::get_if<DateTime>(&value)) return appendString(out, t->iso());
            break;
    }
    throw WireError("a value does not match its field's type " + std::string(typeName(type)));
}

}  // namespace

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

json rowsToJson(const DataPacket& packet) {
    json rows = json::array();
    for (std::size_t r = 0; r < packet.rows.size(); ++r)
        rows.push_back(rowToJson(packet.rows[r], packet.fields, "row " + std::to_string(r + 1)));
    return rows;
}

void appendRowsJson(std::string& out, const DataPacket& packet) {
    out += '[';
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const Row& row = packet.rows[r];
        checkRowSize(row, packet.fields, "row " + std::to_string(r + 1));
        out += r == 0 ? "[" : ",[";
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            appendValue(out, row[i], packet.fields[i].type);
        }
        out += ']';
    }
    out += ']';
}

json toJson(const DataPacket& packet) { return fieldsAndRows(fieldsToJson(packet.fields), rowsToJson(packet)); }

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

std::string dumpJson(const json& j) {
    try {
        return j.dump();
    } catch (const json::type_error& e) {
        throw WireError(std::string("a text cannot be sent: ") + e.what());
    }
}

std::string encodePacket(const DataPacket& packet) { return dumpJson(toJson(packet)); }
std::string encodeDelta(const Delta& delta) { return dumpJson(toJson(delta)); }

}  // namespace wire
