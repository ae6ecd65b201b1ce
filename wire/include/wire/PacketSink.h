#pragma once
// Reading a data packet's JSON text value by value, so that whoever keeps the rows can store them
// as they come instead of holding the whole packet decoded as well.

#include <cstddef>
#include <string_view>
#include <vector>

#include "wire/DataPacket.h"

namespace wire {

// What a packet's text holds, in the order it holds it. Every value has been checked against its
// packet field as decodePacket checks it; texts are valid only during the call.
class PacketSink {
public:
    virtual ~PacketSink() = default;
    // The packet's fields and how many rows follow. Called again when the reading starts over:
    // what came before is to be forgotten.
    virtual void fields(const std::vector<FieldDef>& fields, std::size_t rowCount) = 0;
    // A row begins; one value per field follows, in field order.
    virtual void row() = 0;
    virtual void null() = 0;
    virtual void text(std::string_view text) = 0;
    virtual void number(double value) = 0;
    virtual void dateTime(DateTime value) = 0;
};

// Whether a field of the type holds the value a value member tells: a text is a string field's, a
// number a float field's, a date-time a date-time field's.
constexpr bool holds(FieldType type, std::string_view) { return type == FieldType::String; }
constexpr bool holds(FieldType type, double) { return type == FieldType::Float; }
constexpr bool holds(FieldType type, DateTime) { return type == FieldType::DateTime; }

// Builds the packet it is told of.
class PacketBuilder : public PacketSink {
public:
    DataPacket packet;

    void fields(const std::vector<FieldDef>& fields, std::size_t rowCount) override;
    void row() override;
    void null() override;
    void text(std::string_view text) override;
    void number(double value) override;
    void dateTime(DateTime value) override;
};

// Tells the sink (a PacketSink, or a class of its own with the same value members) one value.
template <typename Sink>
void tell(const Value& value, Sink& sink) {
    if (const auto* s = std::get_if<std::string>(&value))
        sink.text(*s);
    else if (const auto* d = std::get_if<double>(&value))
        sink.number(*d);
    else if (const auto* t = std::get_if<DateTime>(&value))
        sink.dateTime(*t);
    else
        sink.null();
}

// Reads the packet into the sink, refusing exactly what decodePacket refuses, with the same
// WireError. When it throws, what the sink received is no packet.
void readPacket(std::string_view text, PacketSink& sink);

}  // namespace wire
