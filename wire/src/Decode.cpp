/*
 * Decodes packets and change sets from JSON through simdjson's DOM. `parse` fills a parser the
 * caller keeps alive, then `packet` or `delta` walks the elements. Repeated keys are refused
 * first, then the field definitions are read, then the rows, because a value is checked against
 * the definition at its position. Values pass through `types::read` into a ValueSink, which turns
 * them into owned values. Refusals are WireErrors, and the row and change readers put the place
 * where one arose in front of its message.
 */
#include "Decode.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "wire/Json.h"

namespace wire::decode {

namespace {

using simdjson::dom::array;
using simdjson::dom::element_type;
using simdjson::dom::object;

// The depth message tells the limit that `parse` hands to the parser, so the two stay in step
// through maxDepth.
std::string parseFailure(simdjson::error_code code) {
    switch (code) {
        case simdjson::DEPTH_ERROR: return "the JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        case simdjson::NUMBER_ERROR: return "malformed JSON: a malformed number or a number overflow";
        default: return std::string("malformed JSON: ") + simdjson::error_message(code);
    }
}

// Indexes count from 0 and messages from 1: ordinal("row", 0) is "row 1".
std::string ordinal(const char* what, std::size_t index) { return std::string(what) + " " + std::to_string(index + 1); }

// The key an object names twice, if any; linear in its members.
std::optional<std::string_view> repeatedKeyOf(object o) {
    constexpr std::size_t few = 8;  // compared with each other, without a set
    // Each key is compared with those before it, at most 28 comparisons for 8 members, and nothing
    // is allocated.
    if (o.size() <= few) {
        for (auto it = o.begin(); it != o.end(); ++it)
            for (auto earlier = o.begin(); earlier != it; ++earlier)
                if (earlier.key() == it.key()) return it.key();
        return std::nullopt;
    }
    // The views point into the parsed document, so no key is copied; the parser must outlive this
    // set.
    std::unordered_set<std::string_view> keys;
    keys.reserve(o.size());
    for (const auto [key, value] : o)
        if (!keys.insert(key).second) return key;
    return std::nullopt;
}

void refuseRepeatedKeys(object o) {
    if (const auto key = repeatedKeyOf(o)) throw WireError(repeatedKey(*key));
}

// Every object within the element, walked without recursion.
void refuseRepeatedKeysWithin(Element e) {
    std::vector<Element> pending{e};
    while (!pending.empty()) {
        // Taken by value before the pop, since the element on the stack is gone once it is popped.
        const Element next = pending.back();
        pending.pop_back();
        if (next.is_object()) {
            refuseRepeatedKeys(as<object>(next));
            for (const auto [key, value] : as<object>(next)) pending.push_back(value);
        } else if (next.is_array()) {
            for (const Element value : as<array>(next)) pending.push_back(value);
        }
    }
}

// `where` names the enclosing object in both messages. Keys are matched exactly, so "Rows" does
// not stand in for "rows".
Element member(Element e, const char* key, std::string_view where) {
    if (!e.is_object()) throw WireError(std::string(where) + " is not an object");
    Element found;
    if (as<object>(e).at_key(key).get(found) != simdjson::SUCCESS)
        throw WireError(std::string(where) + " has no \"" + key + "\"");
    return found;
}

array listOf(Element e, const std::string& what) {
    if (!e.is_array()) throw WireError(what + " is not an array");
    return as<array>(e);
}

// A field definition; its name is checked first, so a repeated name is told whatever its type.
FieldDef fieldFrom(Element e, std::size_t index, FieldNames& names) {
    const auto where = [&] { return ordinal("field", index); };
    if (!e.is_object()) throw WireError(where() + " is not an object");
    uniqueKeys(as<object>(e), {"name", "type", "size"});
    const Element name = member(e, "name", where());
    // Both members must be present before the name's content is looked at, so {"name": ""} is
    // refused for lacking "type", not for its empty name.
    const Element type = member(e, "type", where());
    if (!name.is_string() || as<std::string_view>(name).empty()) throw WireError(where() + " has no name");
    std::string fieldName(as<std::string_view>(name));
    if (!names.add(fieldName, static_cast<int>(index)))
        throw WireError("field " + excerpt(fieldName) + " is defined twice");
    // A type that is not a string is looked up as an empty name, which matches no type, so "type":
    // 5 is refused as an unknown type number.
    const auto t = types::named(type.is_string() ? as<std::string_view>(type) : std::string_view{});
    if (!t) throw WireError("field " + excerpt(fieldName) + " has an unknown type " + describe(type));
    // Presence and integer value are kept apart so that `define` can tell a missing size from a
    // bad one: "size": 2.5 is present without an integer and is called invalid.
    types::SizeMember size;
    if (Element given; as<object>(e).at_key("size").get(given) == simdjson::SUCCESS) {
        size.present = true;
        if (given.is_int64()) size.integer = as<std::int64_t>(given);
    }
    return types::define(std::move(fieldName), *t, size);
}

std::vector<FieldDef> fieldsFrom(Element e) {
    const array list = listOf(e, "\"fields\"");
    std::vector<FieldDef> fields;
    fields.reserve(list.size());
    FieldNames names;
    // fields.size() is the item's index, as it is read before the push; `names` spans the whole
    // list to catch a name repeated anywhere in it.
    for (const Element item : list) fields.push_back(fieldFrom(item, fields.size(), names));
    return fields;
}

// Keeps the one value it is told of.
struct ValueSink {
    Value value;
    void null() { value = Null{}; }
    // Copied, because the view points into the parser's document and the decoded value outlives
    // it.
    void text(std::string_view text) { value = std::string(text); }
    void number(double number) { value = number; }
    void dateTime(DateTime time) { value = time; }
};

// Only strings and numbers carry content into the JsonValue. Booleans, arrays and objects pass by
// kind alone, which `types::read` refuses for every field type.
Value valueFrom(Element e, const FieldDef& field) {
    types::JsonValue json;
    json.kind = kindOf(e);
    if (json.kind == types::JsonKind::String) json.text = as<std::string_view>(e);
    // Integers are converted too, so 3 arrives as 3.0.
    if (json.kind == types::JsonKind::Number) json.number = as<double>(e);
    ValueSink sink;
    if (const auto why = types::read(json, field, sink); why != types::Refusal::None)
        throw WireError(types::refusal(why, json, field));
    return std::move(sink.value);
}

// A row's values in field order; `where` names the row in a message and is called only to make one.
template <typename Where>
Row rowFrom(Element e, const std::vector<FieldDef>& fields, Where where) {
    if (!e.is_array()) throw WireError(where() + " is not an array");
    const array values = as<array>(e);
    const std::size_t count = values.size();
    // Checked before any value is read, as the loop below indexes `fields` by position.
    if (count != fields.size())
        throw WireError(where() + " has " + std::to_string(count) + " values, expected " +
                        std::to_string(fields.size()));
    Row row;
    row.reserve(count);
    try {
        // The row's size is the position of the value being read: with two values stored, the
        // third is checked against fields[2].
        for (const Element v : values) row.push_back(valueFrom(v, fields[row.size()]));
    } catch (const WireError& error) {
        // The value's message names only its field; this makes it "row 2: field ...: expected
        // float, got string".
        throw WireError(where() + ": " + error.what());
    }
    return row;
}

// The status decides which members are read and how `current` ends up: a value for every field of
// an insert, one slot per field of a modification with unchanged ones empty, and nothing for a
// delete.
DeltaRow changeFrom(Element e, const std::vector<FieldDef>& fields, const FieldNames& names, std::size_t index) {
    const auto where = [&] { return ordinal("change", index); };
    const Element status = member(e, "status", where());
    const std::string_view s = status.is_string() ? as<std::string_view>(status) : std::string_view{};
    // An unknown status takes the last branch and is refused further down, so a repeated key is
    // reported ahead of it.
    try {
        if (s == "inserted")
            uniqueKeys(as<object>(e), {"status", "values"});
        else if (s == "modified")
            uniqueKeys(as<object>(e), {"status", "original", "changes"});
        else
            uniqueKeys(as<object>(e), {"status", "original"});
    } catch (const WireError& error) {
        throw WireError(where() + ": " + error.what());
    }
    DeltaRow d;
    if (s == "inserted") {
        d.status = RowStatus::Inserted;
        Row values = rowFrom(member(e, "values", where()), fields, where);
        d.current.reserve(values.size());
        // Each value goes into an optional; an inserted null is a set slot holding Null, not an
        // empty slot.
        for (auto& v : values) d.current.emplace_back(std::move(v));
    } else if (s == "modified" || s == "deleted") {
        d.status = s == "modified" ? RowStatus::Modified : RowStatus::Deleted;
        d.original = rowFrom(member(e, "original", where()), fields, [&] { return where() + " original"; });
    } else {
        throw WireError(where() + " has an unknown status " + describe(status));
    }
    if (d.status == RowStatus::Modified) {
        const Element changes = member(e, "changes", where());
        if (!changes.is_object()) throw WireError(where() + ": \"changes\" is not an object");
        // An empty slot means the field is unchanged. With fields A, B and C, changes of {"B":
        // null} give empty, Null, empty.
        d.current.assign(fields.size(), std::nullopt);
        for (const auto [name, value] : as<object>(changes)) {
            const int i = names.find(name);
            // The negative answer must be caught before the cast, which would turn it into a huge
            // index.
            if (i < 0) throw WireError(where() + " changes an unknown field " + excerpt(name));
            const auto field = static_cast<std::size_t>(i);
            // Field names are compared without regard to letter case, so "A" and "a" are one key.
            if (d.current[field]) throw WireError(where() + ": " + repeatedKey(name));
            try {
                d.current[field] = valueFrom(value, fields[field]);
            } catch (const WireError& error) {
                throw WireError(where() + ": " + error.what());
            }
        }
    }
    return d;
}

}  // namespace

Element parse(simdjson::dom::parser& parser, std::string_view text) {
    // The depth limit is set here because `parse` below takes none. The capacity is at least 1, so
    // an empty text gets past this step and is refused by the parse itself.
    if (const auto error = parser.allocate(std::max<std::size_t>(text.size(), 1), maxDepth))
        throw WireError(parseFailure(error));
    Element root;
    // This call copies the text into a padded buffer by default, so the view needs no simdjson
    // padding of its own.
    if (const auto error = parser.parse(text.data(), text.size()).get(root)) throw WireError(parseFailure(error));
    return root;
}

types::JsonKind kindOf(Element e) {
    switch (e.type()) {
        case element_type::ARRAY: return types::JsonKind::Array;
        case element_type::OBJECT: return types::JsonKind::Object;
        case element_type::STRING: return types::JsonKind::String;
        case element_type::BOOL: return types::JsonKind::Boolean;
        case element_type::NULL_VALUE: return types::JsonKind::Null;
        // simdjson tells integers and floating numbers apart; here they are all one kind.
        default: return types::JsonKind::Number;
    }
}

std::string describe(Element e) {
    if (!e.is_string()) return types::kindName(kindOf(e));
    std::string quoted(1, '"');  // appended, not '"' + text: GCC 12 warns falsely of an overlap there
    quoted += excerpt(as<std::string_view>(e));
    quoted += '"';
    return quoted;
}

// Checks the object's own keys, then searches the members not listed in `read` to their full
// depth. An unread "note": {"a": 1, "a": 2} in a packet is thus refused, while "rows" is left to
// the row readers and not walked twice.
void uniqueKeys(object o, std::initializer_list<std::string_view> read) {
    refuseRepeatedKeys(o);
    for (const auto [key, value] : o)
        if (std::find(read.begin(), read.end(), key) == read.end()) refuseRepeatedKeysWithin(value);
}

std::string repeatedKey(std::string_view key) { return "the key \"" + excerpt(key) + "\" is repeated"; }

DataPacket packet(Element e) {
    // Anything but an object is let through here, for `member` to refuse with its message.
    if (e.is_object()) uniqueKeys(as<object>(e), {"fields", "rows"});
    DataPacket p;
    // Looked up by key, so the fields are read before the rows even when the text has "rows"
    // first.
    p.fields = fieldsFrom(member(e, "fields", "data packet"));
    const array rows = listOf(member(e, "rows", "data packet"), "\"rows\"");
    p.rows.reserve(rows.size());
    for (const Element row : rows)
        p.rows.push_back(rowFrom(row, p.fields, [&, r = p.rows.size()] { return ordinal("row", r); }));
    return p;
}

Delta delta(Element e) {
    if (e.is_object()) uniqueKeys(as<object>(e), {"fields", "rows"});
    Delta d;
    d.fields = fieldsFrom(member(e, "fields", "change set"));
    // Built once for all changes, to turn the names in "changes" into field positions.
    const FieldNames names(d.fields);
    const array rows = listOf(member(e, "rows", "change set"), "\"rows\"");
    d.rows.reserve(rows.size());
    for (const Element row : rows) d.rows.push_back(changeFrom(row, d.fields, names, d.rows.size()));
    return d;
}

}  // namespace wire::decode

namespace wire {

// The parser lives until `delta` returns, and the result holds copies of the texts, so it can
// outlive both parser and input.
Delta decodeDelta(std::string_view text) {
    simdjson::dom::parser parser;
    return decode::delta(decode::parse(parser, text));
}

}  // namespace wire
