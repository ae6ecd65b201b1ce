/*
 * Turns calls and replies into JSON text and back. Writing builds a JSON tree through
 * argumentToJson, while reading parses with simdjson and goes through argumentFrom, which throws
 * WireError on a wrong shape. Replies that carry a packet have a shorter way in each direction:
 * rows are written straight into the text, or read straight into a sink. Both fall back to the
 * general functions when the reply does not suit them, so the two ways must keep giving the same
 * result.
 */
#include "wire/Call.h"

#include "Decode.h"
#include "ReadPlain.h"
#include "RowsEncoder.h"
#include "wire/Json.h"

namespace wire {

using nlohmann::json;

namespace {

// {"<key>": value}, moving the value in (a braced list would copy it).
json wrapped(const char* key, json value) {
    // Starting from an explicit object keeps `out[key]` adding a member.
    json out = json::object();
    out[key] = std::move(value);
    return out;
}

json argumentToJson(const Argument& a) {
    // One overload for each alternative of Argument; a new alternative needs its own here and a
    // case in argumentFrom. Packets and change sets are wrapped under a key because both are
    // objects and the reader tells them apart by it.
    struct Visitor {
        json operator()(Null) const { return nullptr; }
        json operator()(const std::string& s) const { return s; }
        json operator()(double d) const { return toJson(Value{d}, FieldType::Float); }
        json operator()(const DataPacket& p) const { return wrapped("packet", toJson(p)); }
        json operator()(const Delta& d) const { return wrapped("delta", toJson(d)); }
    };
    return std::visit(Visitor{}, a);
}

// `where` starts the messages thrown here, so that a wrong value can be found, as in "argument 2:
// ...".
Argument argumentFrom(decode::Element e, const std::string& where) {
    using simdjson::dom::element_type;
    switch (e.type()) {
        case element_type::NULL_VALUE: return Null{};
        case element_type::STRING: return std::string(decode::as<std::string_view>(e));
        // Whole numbers become double too, since Argument has no integer: 5 and 5.0 read the same,
        // and integers beyond 2^53 may be rounded.
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return decode::as<double>(e);
        case element_type::OBJECT: {
            const auto object = decode::as<simdjson::dom::object>(e);
            try {
                decode::uniqueKeys(object, {"packet", "delta"});
            } catch (const WireError& error) {
                throw WireError(where + ": " + error.what());
            }
            // Exactly one member is allowed. An empty object, or one with both a packet and a
            // change set, leaves the switch and gets the general message below.
            if (object.size() != 1) break;
            decode::Element inner;
            try {
                if (object.at_key("packet").get(inner) == simdjson::SUCCESS) return decode::packet(inner);
                if (object.at_key("delta").get(inner) == simdjson::SUCCESS) return decode::delta(inner);
            } catch (const WireError& error) {
                throw WireError(where + ": " + error.what());
            }
            break;
        }
        default: break;
    }
    // Reached by booleans, arrays and objects that are neither a packet nor a change set.
    throw WireError(where + " is neither null, a text, a number, a packet nor a change set");
}

std::vector<Argument> argumentsFrom(decode::Element e, const char* what) {
    if (!e.is_array()) throw WireError(std::string("\"") + what + "\" is not an array");
    std::vector<Argument> args;
    // The position is the number of arguments already read plus one, so messages count from 1.
    for (const decode::Element item : decode::as<simdjson::dom::array>(e))
        args.push_back(argumentFrom(item, std::string("argument ") + std::to_string(args.size() + 1)));
    return args;
}

json argumentsToJson(const std::vector<Argument>& args) {
    json out = json::array();
    for (const auto& a : args) out.push_back(argumentToJson(a));
    return out;
}

}  // namespace

std::string argumentText(const Argument& a) {
    // Null reads as empty text, so a caller that must tell the two apart has to look at the
    // argument itself.
    if (std::holds_alternative<Null>(a)) return {};
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto d = std::get_if<double>(&a)) return displayText(Value{*d});
    throw WireError("the reply is a data packet, not a text");
}

std::string encodeRequest(const CallRequest& request) {
    return dumpJson(json{{"method", request.method}, {"args", argumentsToJson(request.args)}});
}

CallRequest decodeRequest(std::string_view text) {
    // The parser owns the parsed document: root, object and every string_view from them are valid
    // only while it lives, which is why texts are copied into the request.
    simdjson::dom::parser parser;
    const decode::Element root = decode::parse(parser, text);
    if (!root.is_object()) throw WireError("the request is not a JSON object");
    const auto object = decode::as<simdjson::dom::object>(root);
    decode::uniqueKeys(object, {"method", "args"});
    decode::Element method;
    // A missing method, one that is not a text and an empty one all get the same message.
    if (object.at_key("method").get(method) != simdjson::SUCCESS || !method.is_string() ||
        decode::as<std::string_view>(method).empty())
        throw WireError("the request names no method");
    // Runs after the method check, so {"foo":1} is reported as naming no method, not as having an
    // unknown member.
    for (const auto [key, value] : object)
        if (key != "method" && key != "args")
            throw WireError("the request has an unknown member \"" + excerpt(key) + "\"");
    CallRequest r;
    r.method = std::string(decode::as<std::string_view>(method));
    // The arguments may be left out, which gives an empty list.
    if (decode::Element args; object.at_key("args").get(args) == simdjson::SUCCESS)
        r.args = argumentsFrom(args, "args");
    return r;
}

std::string encodeReply(const CallReply& reply) {
    // A failure is always told: bytes of its message that are not UTF-8 become U+FFFD.
    if (!reply.ok) return json{{"error", reply.error}}.dump(-1, ' ', false, json::error_handler_t::replace);
    // Only successful replies get here. "vars" is written even when there are none, as an empty
    // array.
    json out = wrapped("result", argumentToJson(reply.result));
    out["vars"] = argumentsToJson(reply.vars);
    return dumpJson(out);
}

// json_ is made from fields_, not from the parameter, which has been moved from by then. This
// relies on fields_ being declared first in the class. The text is cut from the encoding of a
// packet without rows.
PacketFields::PacketFields(std::vector<FieldDef> fields)
    : fields_(std::move(fields)), json_(dumpJson(toJson(DataPacket{fields_, {}}).at("fields"))) {}

std::string encodeReply(const CallReply& reply, const PacketFields& known) {
    const auto* packet = std::get_if<DataPacket>(&reply.result);
    // Names, types and sizes must all be equal, and names in the same letter case; otherwise the
    // stored text would describe other fields than the packet's.
    if (!reply.ok || !packet || packet->fields != known.fields()) return encodeReply(reply);
    // As the JSON library writes the whole reply: members in the order of their names, no blanks.
    const std::string vars = dumpJson(argumentsToJson(reply.vars));
    std::string text;
    // An estimate to save reallocations, with 256 bytes for each row; longer rows simply make the
    // text grow.
    text.reserve(known.json().size() + vars.size() + 64 + 256 * packet->rows.size());
    text.append(R"({"result":{"packet":{"fields":)").append(known.json()).append(R"(,"rows":)");
    directRowsEncoder().append(text, *packet);
    // The first two braces close the packet and the result, the last one the reply.
    text.append(R"(}},"vars":)").append(vars).append("}");
    return text;
}

CallReply decodeReply(std::string_view text) {
    simdjson::dom::parser parser;
    const decode::Element root = decode::parse(parser, text);
    if (!root.is_object()) throw WireError("the reply is not a JSON object");
    const auto object = decode::as<simdjson::dom::object>(root);
    decode::Element error;
    // The presence of "error" alone decides that the call failed; what else the reply holds is
    // then not read.
    const bool failed = object.at_key("error").get(error) == simdjson::SUCCESS;
    decode::uniqueKeys(object, failed ? std::initializer_list<std::string_view>{"error"}
                                      : std::initializer_list<std::string_view>{"result", "vars"});
    if (failed) {
        if (!error.is_string()) throw WireError("the reply's error is not a text");
        return CallReply::failure(std::string(decode::as<std::string_view>(error)));
    }
    decode::Element result;
    if (object.at_key("result").get(result) != simdjson::SUCCESS)
        throw WireError("the reply has neither a result nor an error");
    CallReply r;
    r.result = argumentFrom(result, "result");
    // As in a request, a missing list is taken as empty.
    if (decode::Element vars; object.at_key("vars").get(vars) == simdjson::SUCCESS)
        r.vars = argumentsFrom(vars, "vars");
    return r;
}

CallReply decodeReply(std::string_view text, PacketSink& resultRows) {
    CallReply r;
    // When this returns false the sink may already have been told part of the packet. That does no
    // harm, because the sink must forget it when fields() is called again, and r is replaced as a
    // whole below.
    if (std::vector<FieldDef> fields; readPlainReply(text, resultRows, fields, r.vars)) {
        r.result = DataPacket{std::move(fields), {}};
        return r;
    }
    r = decodeReply(text);
    // A result that is no packet is returned as it is, and nothing is replayed into the sink.
    if (auto* packet = std::get_if<DataPacket>(&r.result)) {
        replay(*packet, resultRows);
        // The rows are dropped only after the replay, which leaves the same result as the short
        // way: fields without rows.
        packet->rows = {};
    }
    return r;
}

}  // namespace wire
