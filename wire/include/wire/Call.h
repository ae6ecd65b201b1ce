#pragma once
// The envelope of a remote call: a method name with its arguments, and the reply with the result
// and the arguments as the server left them (var arguments come back changed), or a failure.

#include <string>
#include <variant>
#include <vector>

#include "wire/DataPacket.h"

namespace wire {

class PacketSink;

using Argument = std::variant<Null, std::string, double, DataPacket, Delta>;

struct CallRequest {
    std::string method;
    std::vector<Argument> args;
};

struct CallReply {
    bool ok = true;
    std::string error;  // the failure's message when !ok
    Argument result;
    std::vector<Argument> vars;  // every argument as the server left it

    static CallReply failure(std::string message) {
        CallReply r;
        r.ok = false;
        r.error = std::move(message);
        return r;
    }
};

// The text of an argument, for results read "as text" (a packet or delta is not text: WireError).
std::string argumentText(const Argument& a);

std::string encodeRequest(const CallRequest& request);
CallRequest decodeRequest(std::string_view text);
std::string encodeReply(const CallReply& reply);

// The field definitions of the packets a method always answers, encoded once.
class PacketFields {
public:
    explicit PacketFields(std::vector<FieldDef> fields);
    const std::vector<FieldDef>& fields() const { return fields_; }
    const std::string& json() const { return json_; }

private:
    std::vector<FieldDef> fields_;
    std::string json_;
};

// The text of encodeReply(reply), taking the result packet's field definitions from `known` when
// they are these fields.
std::string encodeReply(const CallReply& reply, const PacketFields& known);
CallReply decodeReply(std::string_view text);
// decodeReply, a result packet's values read into the sink as readPacket reads them rather than
// kept in the reply, whose result is then that packet without its rows. Refuses what decodeReply
// refuses, with the same WireError; when it throws or the reply is a failure, what the sink
// received is no packet.
CallReply decodeReply(std::string_view text, PacketSink& resultRows);

}  // namespace wire
