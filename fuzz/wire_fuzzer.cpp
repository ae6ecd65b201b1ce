// Feeds arbitrary bytes to the decoders of packets, change sets, calls and replies (the first byte
// chooses which). Refusing with WireError is fine; anything else is a fault, and so is a decoded
// value that does not encode, or whose encoding decodes to something else.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wire/Call.h"
#include "wire/Json.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: roundTrip(text, wire::decodePacket, wire::encodePacket); break;
        case 1: roundTrip(text, wire::decodeDelta, wire::encodeDelta); break;
        case 2: roundTrip(text, wire::decodeRequest, wire::encodeRequest); break;
        case 3:
            roundTrip(text, wire::decodeReply, [](const wire::CallReply& r) { return wire::encodeReply(r); });
            break;
    }
    return 0;
}
