#pragma once
// Decoding JSON text with simdjson's DOM: the text is parsed whole (nesting at most maxDepth levels
// deep, so no input can make a walk recurse), then read into packets, change sets and calls. Every
// refusal is a WireError; messages quote the input only as short excerpts.

#include <initializer_list>
#include <simdjson.h>
#include <string>
#include <string_view>

#include "FieldTypes.h"
#include "wire/DataPacket.h"

namespace wire::decode {

// Deeper than any packet, change set or call nests (a change set inside a call is 7 levels deep).
constexpr std::size_t maxDepth = 16;

using Element = simdjson::dom::element;

// The value of an element known to be of that kind.
template <typename T>
T as(Element e) {
    T value{};
    [[maybe_unused]] const auto error = e.get(value);
    return value;
}

// The parser owns the parsed document: elements are valid while it lives.
Element parse(simdjson::dom::parser& parser, std::string_view text);

// The JSON kind of an element.
types::JsonKind kindOf(Element e);
// An element as a message quotes it: a text as a quoted excerpt, anything else by its kind.
std::string describe(Element e);

// Refuses an object that names a key twice (keys compared exactly), and any object within the
// values of its members other than `read`, which the caller reads itself: a decoder reads no
// message with a repeated key, not even in what it passes over.
void uniqueKeys(simdjson::dom::object o, std::initializer_list<std::string_view> read);
// The message refusing a repeated key.
std::string repeatedKey(std::string_view key);

DataPacket packet(Element e);
Delta delta(Element e);

}  // namespace wire::decode
