// Feeds arbitrary bytes to the decoders of packets, change sets, calls and replies (the first byte
// chooses which). Refusing with WireError is fine; anything else is a fault, and so is a decoded
// value that does not encode, or whose encoding decodes to something else, and a reply whose
// packet read into a sink is not the reply decoded whole, or is refused otherwise.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wire/Call.h"
#include "wire/Json.h"
#include "wire/PacketSink.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

template <typename Decode, typename Encode>
void roundTrip(std::string_view text, Decode decode, Encode encode) {
    try {
        const auto decoded = decode(text);
        const std::string encoded = encode(decoded);
        require(encode(decode(encoded)) == encoded);
    } catch (const wire::WireError&) {
    }
}

// The reply encoded again, its packet's rows those a sink was told; or the refusal.
std::string replyOutcome(std::string_view text, bool intoSink) {
    try {
        wire::PacketBuilder rows;
        wire::CallReply reply = intoSink ? wire::decodeReply(text, rows) : wire::decodeReply(text);
        if (auto* packet = std::get_if<wire::DataPacket>(&reply.result); packet && intoSink) {
            require(packet->rows.empty() && packet->fields == rows.packet.fields);
            *packet = std::move(rows.packet);
        }
        return wire::encodeReply(reply);
    } catch (const wire::WireError& e) {
        return std::string("refused: ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: roundTrip(text, wire::decodePacket, wire::encodePacket); break;
        case 1: roundTrip(text, wire::decodeDelta, wire::encodeDelta); break;
        case 2: roundTrip(text, wire::decodeRequest, wire::encodeRequest); break;
        case 3:
            roundTrip(
                text, [](std::string_view t) { return wire::decodeReply(t); },
                [](const wire::CallReply& r) { return wire::encodeReply(r); });
            require(replyOutcome(text, true) == replyOutcome(text, false));
            break;
    }
    return 0;
}
