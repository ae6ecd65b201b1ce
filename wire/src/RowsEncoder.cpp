/*
 * Turns a packet's rows into JSON text by two routes behind one interface. One route builds the
 * library's document and dumps it; the other walks the rows, checks their lengths and has
 * types::write put each value through a TextOut straight into the caller's string. When the second
 * route throws midway, `out` keeps the part already appended.
 */
#include "RowsEncoder.h"

#include "FieldTypes.h"
#include "strings/Utf8.h"
#include "wire/Json.h"

namespace wire {

namespace {

class LibraryRowsEncoder : public RowsEncoder {
public:
    void append(std::string& out, const DataPacket& packet) const override { out += dumpJson(rowsToJson(packet)); }
};

// Appends values as the JSON library writes them.
struct TextOut {
    std::string& out;

    void null() { out += "null"; }

    // Without escaping what is not ASCII; a text that is not UTF-8 is refused with the library's
    // own error.
    void text(std::string_view text) {
        if (!strings::utf8Valid(text)) {
            out += dumpJson(nlohmann::json(std::string(text)));  // throws
            return;
        }
        out += '"';
        for (const char ch : text) {
            switch (ch) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\f': out += "\\f"; break;
                case '\r': out += "\\r"; break;
                default:
                    if (static_cast<unsigned char>(ch) < 0x20) {
                        constexpr char hex[] = "0123456789abcdef";
                        out.append("\\u00").append(1, hex[ch >> 4]).append(1, hex[ch & 0xF]);
                    } else {
                        out += ch;
                    }
            }
        }
        out += '"';
    }

    // The library's own shortest round-trip form ("30.0", "1e+20").
    void number(double value) {
        char digits[64];
        // to_chars writes no terminator and returns the end of what it wrote, so the range is
        // appended. It needs a finite value.
        out.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
    }
};

class DirectRowsEncoder : public RowsEncoder {
public:
    void append(std::string& out, const DataPacket& packet) const override {
        TextOut text{out};
        out += '[';
        for (std::size_t r = 0; r < packet.rows.size(); ++r) {
            const Row& row = packet.rows[r];
            // Must come before the inner loop, which indexes the fields by the row's own
            // positions.
            checkRowSize(row, packet.fields, "row " + std::to_string(r + 1));
            out += r == 0 ? "[" : ",[";
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (i > 0) out += ',';
                types::write(row[i], packet.fields[i].type, text);
            }
            out += ']';
        }
        out += ']';
    }
};

}  // namespace

const RowsEncoder& libraryRowsEncoder() {
    static const LibraryRowsEncoder encoder;
    return encoder;
}

const RowsEncoder& directRowsEncoder() {
    static const DirectRowsEncoder encoder;
    return encoder;
}

}  // namespace wire
