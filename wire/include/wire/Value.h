#pragma once
// Values of data packets: null, text, floating-point number or date-time.
// The null value is kept apart from the empty text everywhere.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace wire {

enum class FieldType { String, Float, DateTime };

std::string_view typeName(FieldType type);

// A point in time with millisecond resolution, counted from 1899-12-30 00:00,
// the day zero of the suite's date-time values (so 1.5 days is 1899-12-31 12:00).
struct DateTime {
    std::int64_t ms = 0;

    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Parses "YYYY-MM-DDThh:mm:ss.mmm"; throws WireError on anything else or on an impossible date.
    static DateTime parseIso(std::string_view text);
    // parseIso without the error: nothing when the text is no date-time.
    static std::optional<DateTime> readIso(std::string_view text);
    std::string iso() const;
    double days() const { return static_cast<double>(ms) / 86'400'000.0; }
    static DateTime fromDays(double days);
    friend bool operator==(DateTime, DateTime) = default;
};

using Null = std::monostate;
using Value = std::variant<Null, std::string, double, DateTime>;

inline bool isNull(const Value& v) { return std::holds_alternative<Null>(v); }
// The value as a user reads it: null as empty text, numbers without a needless fraction.
std::string displayText(const Value& v);

// Everything the codec refuses: malformed JSON, wrong shapes, wrong kinds of values.
struct WireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text as quoted in a message: its first 40 characters, and "…" when there were more.
std::string excerpt(std::string_view text);

}  // namespace wire
