/*
 * Holds the rules for naming, defining and refusing by field type that readers and writers share.
 * `named` searches through `typeName`, so each type's wire name is spelled once for both
 * directions. `define` checks the size of types that carry one, while `refusal` and `mismatch`
 * word the errors for values that `read` and `write` turn down.
 */
#include "FieldTypes.h"

namespace wire {

namespace {
// `named` knows only the types listed here; one left out could be written but not read back.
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
    // Compared as 64-bit values before the cast to int below: 0 and 1'000'000 pass, -1 and
    // 1'000'001 are refused.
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

std::string refusal(Refusal why, const JsonValue& json, const FieldDef& field) {
    std::string message = "field " + excerpt(field.name) + ": ";
    switch (why) {
        case Refusal::None: return {};
        case Refusal::TooLong: return message + "text longer than " + std::to_string(field.size) + " characters";
        // `read` learns only that the text is no date-time, so it is parsed again here for the
        // message of the error thrown.
        case Refusal::DateTime: try { DateTime::parseIso(json.text);
            } catch (const WireError& error) {
                return message + error.what();
            }
            break;
        case Refusal::Kind: break;
    }
    return message + "expected " + std::string(typeName(field.type)) + ", got " + kindName(json.kind);
}

std::string mismatch(FieldType type) {
    return "a value does not match its field's type " + std::string(typeName(type));
}

}  // namespace wire::types
