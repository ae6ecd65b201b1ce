// Packets are read with simdjson's On-Demand API, straight from the text into a sink, without a
// parsed document the size of the text. That reader takes only plain packets: the members the
// encoder writes, in its order, every value fitting its field. Anything else (malformed, refused,
// or merely unusual) is read again by the DOM decoder, which refuses it with its message or, for
// shapes only it reads, decodes it; so what is refused, and how, does not depend on the reader.
// Both check values and field definitions by the one rule of each field type (FieldTypes.h); the
// Decoding tests (wire/tests/json_test.cpp) hold them to the same packets and refusals.
#include <charconv>
#include <optional>

#include "Decode.h"
#include "ReadPlain.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

namespace wire {

namespace {

namespace od = simdjson::ondemand;

// The text of a string value without copying it when it has no escapes.
bool textOf(od::value& v, std::string_view& text) {
    const std::string_view token = v.raw_json_token();
    const std::size_t close = token.find_last_of('"');
    if (close == 0 || close == std::string_view::npos) return false;
    text = token.substr(1, close - 1);
    return text.find('\\') == std::string_view::npos || v.get_string().get(text) == simdjson::SUCCESS;
}

// Calls take(key, value) for each member of the object, in order; false as soon as a member cannot
// be read or take answers false.
template <typename Take>
bool eachMember(od::object object, Take&& take) {
    for (auto member : object) {
        od::field f;
        std::string_view key;
        if (std::move(member).get(f) || f.unescaped_key().get(key) || !take(key, f.value())) return false;
    }
    return true;
}

// Reads the text as one object, given to `read`, with nothing but blanks after it.
template <typename Read>
bool readObject(const simdjson::padded_string& text, Read&& read) {
    od::parser parser;
    od::document document;
    od::object object;
    if (parser.iterate(text).get(document) || document.get_object().get(object) || !read(object)) return false;
    const char* rest = nullptr;
    return document.current_location().get(rest) == simdjson::OUT_OF_BOUNDS;
}

// Whether the text is a JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view t) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t first = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > first;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// simdjson's On-Demand API reads a decimal of more than 19 significant digits wrong (0.0, or a
// value far off); its DOM reads every number right. So a number is read here as the DOM reads it:
// an integer by simdjson's integer read ("-0" is 0, one beyond 64 bits is refused), a decimal of
// at most 19 digits by its double read, and a longer one converted from its text to the nearest
// double. False when it is out of double's range, which the DOM then refuses, or reads as 0 when
// it is too small.
constexpr std::size_t exactDigits = 19;

bool longNumber(od::value& v, std::string_view token, double& value) {
    std::size_t digits = 0;
    bool integer = true;
    for (const char c : token) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            integer = false;
        } else if (c != '-') {
            integer = integer && c != 'e' && c != 'E';
            break;  // the exponent, or the blanks after the number
        }
    }
    if (integer) {
        od::number n;
        if (v.get_number().get(n)) return false;
        value = n.as_double();
        return true;
    }
    if (digits <= exactDigits) return v.get_double().get(value) == simdjson::SUCCESS;
    const std::string_view text = token.substr(0, token.find_last_not_of(" \t\n\r") + 1);
    const char* end = text.data() + text.size();
    return isJsonNumber(text) && std::from_chars(text.data(), end, value) == std::from_chars_result{end, {}};
}

bool numberOf(od::value& v, double& value) {
    const std::string_view token = v.raw_json_token();  // with the blanks after it
    if (token.size() > exactDigits) return longNumber(v, token, value);
    if (v.get_double().get(value)) return false;
    if (value == 0 && token.find_first_of(".eE") == std::string_view::npos) value = 0;  // "-0" is the integer 0
    return true;
}

// A field definition as the encoder writes it: name, type, and a size for texts.
std::optional<FieldDef> plainField(od::value v, FieldNames& names, int position) {
    od::object definition;
    if (v.get_object().get(definition)) return std::nullopt;
    std::optional<std::string_view> name, type;
    std::optional<std::int64_t> size;
    const bool plain = eachMember(definition, [&](std::string_view key, od::value value) {
        std::string_view text;
        od::number n;
        if (key == "name" && !name && value.get_string().get(text) == simdjson::SUCCESS && !text.empty())
            name = text;
        else if (key == "type" && !type && value.get_string().get(text) == simdjson::SUCCESS)
            type = text;
        else if (key == "size" && !size && value.get_number().get(n) == simdjson::SUCCESS && n.is_int64())
            size = n.get_int64();
        else
            return false;
        return true;
    });
    if (!plain || !name || !type || !names.add(*name, position)) return std::nullopt;
    const auto fieldType = types::named(*type);
    if (!fieldType) return std::nullopt;
    try {
        return types::define(std::string(*name), *fieldType, {size.has_value(), size});
    } catch (const WireError&) {
        return std::nullopt;
    }
}

bool plainFields(od::value v, std::vector<FieldDef>& fields) {
    od::array list;
    if (v.get_array().get(list)) return false;
    FieldNames names;
    for (auto item : list) {
        od::value definition;
        if (item.get(definition)) return false;
        auto f = plainField(definition, names, static_cast<int>(fields.size()));
        if (!f) return false;
        fields.push_back(std::move(*f));
    }
    return true;
}

// A value as the DOM decoder reads it; false when it is refused or of a kind only that decoder
// reads, which it then refuses with its message.
bool plainValue(od::value& v, const FieldDef& field, PacketSink& sink) {
    od::json_type type;
    if (v.type().get(type)) return false;
    types::JsonValue json;
    switch (type) {
        case od::json_type::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) || !isNull) return false;
            json.kind = types::JsonKind::Null;
            break;
        }
        case od::json_type::string:
            json.kind = types::JsonKind::String;
            if (!textOf(v, json.text)) return false;
            break;
        case od::json_type::number:
            json.kind = types::JsonKind::Number;
            if (!numberOf(v, json.number)) return false;
            break;
        default: return false;
    }
    return types::read(json, field, sink) == types::Refusal::None;
}

bool plainRows(od::value v, const std::vector<FieldDef>& fields, PacketSink& sink) {
    od::array rows;
    std::size_t count = 0;
    if (v.get_array().get(rows) || rows.count_elements().get(count)) return false;
    sink.fields(fields, count);
    for (auto item : rows) {
        od::array values;
        if (item.get_array().get(values)) return false;
        sink.row();
        std::size_t column = 0;
        for (auto value : values) {
            od::value cell;
            if (value.get(cell) || column == fields.size() || !plainValue(cell, fields[column], sink)) return false;
            ++column;
        }
        if (column != fields.size()) return false;
    }
    return true;
}

// The members of a plain packet into the sink, its fields into `fields`; false when it is anything
// else.
bool plainPacket(od::object packet, std::vector<FieldDef>& fields, PacketSink& sink) {
    bool haveFields = false, rows = false;
    return eachMember(packet,
                      [&](std::string_view key, od::value value) {
                          if (key == "fields" && !haveFields) return haveFields = plainFields(value, fields);
                          if (key == "rows" && haveFields && !rows) return rows = plainRows(value, fields, sink);
                          return false;
                      }) &&
           rows;
}

// Reads a plain packet into the sink; false when the text is anything else.
bool readPlain(const simdjson::padded_string& text, PacketSink& sink) {
    std::vector<FieldDef> fields;
    return readObject(text, [&](od::object packet) { return plainPacket(packet, fields, sink); });
}

// A reply's result as the encoder writes a packet: {"packet": a plain packet}.
bool plainResult(od::value v, std::vector<FieldDef>& fields, PacketSink& sink) {
    od::object result;
    if (v.get_object().get(result)) return false;
    bool packet = false;
    return eachMember(result,
                      [&](std::string_view key, od::value value) {
                          od::object inner;
                          return !packet && key == "packet" && value.get_object().get(inner) == simdjson::SUCCESS &&
                                 (packet = plainPacket(inner, fields, sink));
                      }) &&
           packet;
}

// A reply's arguments when each is a text or null.
bool plainVars(od::value v, std::vector<Argument>& vars) {
    od::array list;
    if (v.get_array().get(list)) return false;
    for (auto item : list) {
        od::value value;
        od::json_type type;
        if (item.get(value) || value.type().get(type)) return false;
        std::string_view text;
        bool isNull = false;
        if (type == od::json_type::string && value.get_string().get(text) == simdjson::SUCCESS)
            vars.emplace_back(std::string(text));
        else if (type == od::json_type::null && value.is_null().get(isNull) == simdjson::SUCCESS && isNull)
            vars.emplace_back(Null{});
        else
            return false;
    }
    return true;
}

DataPacket decodeWithDom(std::string_view text) {
    simdjson::dom::parser parser;
    return decode::packet(decode::parse(parser, text));
}

}  // namespace

void PacketBuilder::fields(const std::vector<FieldDef>& fields, std::size_t rowCount) {
    packet.fields = fields;
    packet.rows.clear();
    packet.rows.reserve(rowCount);
}

void PacketBuilder::row() { packet.rows.emplace_back().reserve(packet.fields.size()); }
void PacketBuilder::null() { packet.rows.back().emplace_back(Null{}); }
void PacketBuilder::text(std::string_view text) { packet.rows.back().emplace_back(std::string(text)); }
void PacketBuilder::number(double value) { packet.rows.back().emplace_back(value); }
void PacketBuilder::dateTime(DateTime value) { packet.rows.back().emplace_back(value); }

void replay(const DataPacket& packet, PacketSink& sink) {
    sink.fields(packet.fields, packet.rows.size());
    for (const Row& row : packet.rows) {
        sink.row();
        for (const Value& v : row) tell(v, sink);
    }
}

bool readPlainReply(std::string_view text, PacketSink& sink, std::vector<FieldDef>& fields,
                    std::vector<Argument>& vars) {
    bool result = false, haveVars = false;
    return readObject(simdjson::padded_string(text), [&](od::object reply) {
        return eachMember(reply,
                          [&](std::string_view key, od::value value) {
                              if (key == "result" && !result) return result = plainResult(value, fields, sink);
                              if (key == "vars" && !haveVars) return haveVars = plainVars(value, vars);
                              return false;
                          }) &&
               result;
    });
}

void readPacket(std::string_view text, PacketSink& sink) {
    if (!readPlain(simdjson::padded_string(text), sink)) replay(decodeWithDom(text), sink);
}

DataPacket decodePacket(std::string_view text) {
    PacketBuilder builder;
    if (readPlain(simdjson::padded_string(text), builder)) return std::move(builder.packet);
    return decodeWithDom(text);
}

}  // namespace wire
