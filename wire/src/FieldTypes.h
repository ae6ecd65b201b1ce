#pragma once
// What each field type is on the wire, in one place for every reader and writer of packets and
// change sets: which field types carry a size, which JSON value each type takes and how, and how a
// value of each type is written.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wire/DataPacket.h"

namespace wire::types {

// The type a field definition names ("string", "float", "datetime"), or nothing.
std::optional<FieldType> named(std::string_view name);

// Whether fields of the type are defined with a size (a text's most characters, 0 for any length).
constexpr bool carriesSize(FieldType type) { return type == FieldType::String; }

// A field definition's "size" member as a reader found it.
struct SizeMember {
    bool present = false;
    std::optional<std::int64_t> integer;  // its value when it is an integer
};

// The definition of a field of that name and type; WireError when its size is missing or invalid
// for a field of that type (a size that the type does not carry is ignored).
FieldDef define(std::string name, FieldType type, SizeMember size);

// The JSON kinds of a value as messages name them.
enum class JsonKind { Null, String, Number, Boolean, Array, Object };
const char* kindName(JsonKind kind);

// A value of a packet or change set as a reader found it: its kind, with a string's text (escapes
// resolved) or a number's value.
struct JsonValue {
    JsonKind kind = JsonKind::Null;
    std::string_view text;
    double number = 0;
};

// Why `read` refused a value.
enum class Refusal { None, Kind, TooLong, DateTime };

// Tells the sink (a PacketSink, or anything with its value members) the value `json` is in a field
// of that definition: null, text, number or date-time. Tells it nothing when the field cannot
// hold the value, and answers why; `refusal` makes the message.
template <typename Sink>
[[gnu::always_inline]] inline Refusal read(const JsonValue& json, const FieldDef& field, Sink& sink) {
    if (json.kind == JsonKind::Null) {
        sink.null();
        return Refusal::None;
    }
    switch (field.type) {
        case FieldType::String:
            if (json.kind != JsonKind::String) break;
            if (!textFits(json.text, field)) return Refusal::TooLong;
            sink.text(json.text);
            return Refusal::None;
        case FieldType::Float:
            if (json.kind != JsonKind::Number) break;
            sink.number(json.number);
            return Refusal::None;
        case FieldType::DateTime: {
            if (json.kind != JsonKind::String) break;
            const auto value = DateTime::readIso(json.text);
            if (!value) return Refusal::DateTime;
            sink.dateTime(*value);
            return Refusal::None;
        }
    }
    return Refusal::Kind;
}

// The message of a refusal of `read`: "field <name>: ...".
std::string refusal(Refusal why, const JsonValue& json, const FieldDef& field);

// The message refusing a value another field type holds.
std::string mismatch(FieldType type);

// Writes a value of a field of that type as the wire carries it: out.null(), out.text(text) or
// out.number(finite number). WireError when the value is not of the field's type or not finite.
template <typename Out>
void write(const Value& value, FieldType type, Out& out) {
    if (isNull(value)) return out.null();
    switch (type) {
        case FieldType::String:
            if (const auto* s = std::get_if<std::string>(&value)) return out.text(*s);
            break;
        case FieldType::Float:
            if (const auto* d = std::get_if<double>(&value)) {
                if (!std::isfinite(*d)) throw WireError("a number that is not finite cannot be sent");
                return out.number(*d);
            }
            break;
        case FieldType::DateTime:
            if (const auto* t = std::get_if<DateTime>(&value)) return out.text(t->iso());
            break;
    }
    throw WireError(mismatch(type));
}

}  // namespace wire::types
