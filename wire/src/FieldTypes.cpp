#include "FieldTypes.h"

#include "strings/Utf8.h"

namespace wire {

namespace {
constexpr FieldType everyType[] = {FieldType::String, FieldType::Float, FieldType::DateTime};
}  // namespace

std::string_view typeName(FieldType type) {
    switch (type) {
        case FieldType::String: return "string";
        case FieldType::Float: return "float";
        case FieldType::DateTime: return "datetime";
    }
    return "?";
}

bool textFits(std::string_view text, const FieldDef& field) {
    return field.size <= 0 || text.size() <= static_cast<std::size_t>(field.size) ||
           strings::utf8Length(text) <= static_cast<std::size_t>(field.size);
}

}  // namespace wire

namespace wire::types {

std::optional<FieldType> named(std::string_view name) {
    for (const FieldType type : everyType)
        if (typeName(type) == name) return type;
    return std::nullopt;
}

FieldDef define(std::string name, FieldType type, SizeMember size) {
    FieldDef f{std::move(name), type, 0};
    if (!carriesSize(type)) return f;
    if (!size.present) throw WireError("field " + excerpt(f.name) + " has no \"size\"");
    if (!size.integer || *size.integer < 0 || *size.integer > 1'000'000)
        throw WireError("field " + excerpt(f.name) + " has an invalid size");
    f.size = static_cast<int>(*size.integer);
    return f;
}

const char* kindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null: return "null";
        case JsonKind::String: return "string";
        case JsonKind::Number: return "number";
        case JsonKind::Boolean: return "boolean";
        case JsonKind::Array: return "array";
        case JsonKind::Object: return "object";
    }
    return "?";
}

void read(const JsonValue& json, const FieldDef& field, PacketSink& sink) {
    const auto refused = [&](const std::string& why) { return WireError("field " + excerpt(field.name) + ": " + why); };
    if (json.kind == JsonKind::Null) return sink.null();
    switch (field.type) {
        case FieldType::String:
            if (json.kind != JsonKind::String) break;
            if (!textFits(json.text, field))
                throw refused("text longer than " + std::to_string(field.size) + " characters");
            return sink.text(json.text);
        case FieldType::Float:
            if (json.kind != JsonKind::Number) break;
            return sink.number(json.number);
        case FieldType::DateTime: {
            if (json.kind != JsonKind::String) break;
            DateTime value;
            try {
                value = DateTime::parseIso(json.text);
            } catch (const WireError& error) {
                throw refused(error.what());
            }
            return sink.dateTime(value);
        }
    }
    throw refused("expected " + std::string(typeName(field.type)) + ", got " + kindName(json.kind));
}

std::string mismatch(FieldType type) {
    return "a value does not match its field's type " + std::string(typeName(type));
}

}  // namespace wire::types
