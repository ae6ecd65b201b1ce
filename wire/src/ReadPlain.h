#pragma once
// The On-Demand reader of plain packets, as a reply's decoder uses it for the packet a reply
// carries.

#include <string_view>
#include <vector>

#include "wire/Call.h"
#include "wire/PacketSink.h"

namespace wire {

// Reads a reply as the encoder writes one with a packet for its result and texts or nulls for its
// arguments: the packet's values into the sink, its fields into `fields`, the arguments into
// `vars`. False when the text is anything else (a failure, other arguments, anything unusual or
// malformed), which the DOM decoder then reads again; the sink may have been told part of the
// packet by then.
bool readPlainReply(std::string_view text, PacketSink& sink, std::vector<FieldDef>& fields,
                    std::vector<Argument>& vars);

// Tells the sink the values of a decoded packet.
void replay(const DataPacket& packet, PacketSink& sink);

}  // namespace wire
