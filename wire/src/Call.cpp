#include "wire/Call.h"

#include "wire/Json.h"

namespace wire {

using nlohmann::json;

namespace {

// {"<key>": value}, moving the value in (a braced list would copy it).
json wrapped(const char* key, json value) {
    json out = json::object();
    out[key] = std::move(value);
    return out;
}

json argumentToJson(const Argument& a) {
    struct Visitor {
        json operator()(Null) const { return nullptr; }
        json operator()(const std::string& s) const { return s; }
        json operator()(double d) const { return toJson(Value{d}, FieldType::Float); }
        json operator()(const DataPacket& p) const { return wrapped("packet", toJson(p)); }
        json operator()(const Delta& d) const { return wrapped("delta", toJson(d)); }
    };
    return std::visit(Visitor{}, a);
}

Argument argumentFromJson(const json& j, const std::string& where) {
    if (j.is_null()) return Null{};
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number()) return j.get<double>();
    if (j.is_object() && j.size() == 1) {
        try {
            if (j.contains("packet")) return packetFromJson(j["packet"]);
            if (j.contains("delta")) return deltaFromJson(j["delta"]);
        } catch (const WireError& e) {
            throw WireError(where + ": " + e.what());
        }
    }
    throw WireError(where + " is neither null, a text, a number, a packet nor a change set");
}

std::vector<Argument> argumentsFromJson(const json& j, const char* what) {
    if (!j.is_array()) throw WireError(std::string("\"") + what + "\" is not an array");
    std::vector<Argument> args;
    for (std::size_t i = 0; i < j.size(); ++i)
        args.push_back(argumentFromJson(j[i], std::string("argument ") + std::to_string(i + 1)));
    return args;
}

json argumentsToJson(const std::vector<Argument>& args) {
    json out = json::array();
    for (const auto& a : args) out.push_back(argumentToJson(a));
    return out;
}

}  // namespace

std::string argumentText(const Argument& a) {
    if (std::holds_alternative<Null>(a)) return {};
    if (auto s = std::get_if<std::string>(&a)) return *s;
    if (auto d = std::get_if<double>(&a)) return displayText(Value{*d});
    throw WireError("the reply is a data packet, not a text");
}

std::string encodeRequest(const CallRequest& request) {
    return dumpJson(json{{"method", request.method}, {"args", argumentsToJson(request.args)}});
}

CallRequest decodeRequest(std::string_view text) {
    const json j = parseJson(text);
    if (!j.is_object()) throw WireError("the request is not a JSON object");
    auto method = j.find("method");
    if (method == j.end() || !method->is_string() || method->get_ref<const std::string&>().empty())
        throw WireError("the request names no method");
    for (const auto& [key, value] : j.items())
        if (key != "method" && key != "args") throw WireError("the request has an unknown member \"" + key + "\"");
    CallRequest r;
    r.method = method->get<std::string>();
    if (auto args = j.find("args"); args != j.end()) r.args = argumentsFromJson(*args, "args");
    return r;
}

std::string encodeReply(const CallReply& reply) {
    // A failure is always told: bytes of its message that are not UTF-8 become U+FFFD.
    if (!reply.ok) return json{{"error", reply.error}}.dump(-1, ' ', false, json::error_handler_t::replace);
    json out = wrapped("result", argumentToJson(reply.result));
    out["vars"] = argumentsToJson(reply.vars);
    return dumpJson(out);
}

PacketFields::PacketFields(std::vector<FieldDef> fields)
    : fields_(std::move(fields)), json_(dumpJson(toJson(DataPacket{fields_, {}}).at("fields"))) {}

std::string encodeReply(const CallReply& reply, const PacketFields& known) {
    const auto* packet = std::get_if<DataPacket>(&reply.result);
    if (!reply.ok || !packet || packet->fields != known.fields()) return encodeReply(reply);
    // As the JSON library writes the whole reply: members in the order of their names, no blanks.
    const std::string rows = dumpJson(rowsToJson(*packet)), vars = dumpJson(argumentsToJson(reply.vars));
    std::string text;
    text.reserve(known.json().size() + rows.size() + vars.size() + 64);
    text.append(R"({"result":{"packet":{"fields":)").append(known.json()).append(R"(,"rows":)").append(rows);
    text.append(R"(}},"vars":)").append(vars).append("}");
    return text;
}

CallReply decodeReply(std::string_view text) {
    const json j = parseJson(text);
    if (!j.is_object()) throw WireError("the reply is not a JSON object");
    if (auto error = j.find("error"); error != j.end()) {
        if (!error->is_string()) throw WireError("the reply's error is not a text");
        return CallReply::failure(error->get<std::string>());
    }
    auto result = j.find("result");
    if (result == j.end()) throw WireError("the reply has neither a result nor an error");
    CallReply r;
    r.result = argumentFromJson(*result, "result");
    if (auto vars = j.find("vars"); vars != j.end()) r.vars = argumentsFromJson(*vars, "vars");
    return r;
}

}  // namespace wire
