/*
 * Reads calendar fields back out of a date-time's ISO text, while day arithmetic works on its
 * millisecond count with days of a fixed 86,400,000 ms. The split form serves the database
 * exchange and the printed date.
 */
#include "Dates.h"

#include <cstdint>
#include <cstdio>

namespace server::warnings {

namespace {
constexpr std::int64_t msPerDay = 86'400'000;

struct Parts {
    int year, month, day, hour, minute, second;
};

Parts partsOf(wire::DateTime value) {
    // Zeroed first, so a field the text does not supply stays 0.
    Parts p{};
    std::sscanf(value.iso().c_str(), "%d-%d-%dT%d:%d:%d", &p.year, &p.month, &p.day, &p.hour, &p.minute, &p.second);
    return p;
}
}  // namespace

std::tm toTm(wire::DateTime value) {
    const Parts p = partsOf(value);
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    t.tm_year = p.year - 1900;
    t.tm_mon = p.month - 1;
    t.tm_mday = p.day;
    t.tm_hour = p.hour;
    t.tm_min = p.minute;
    t.tm_sec = p.second;
    return t;
}

wire::DateTime fromTm(const std::tm& t) {
    return wire::DateTime::fromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

wire::DateTime startOfDay(wire::DateTime value) { return wire::DateTime{value.ms - value.ms % msPerDay}; }

wire::DateTime addDays(wire::DateTime value, int days) { return wire::DateTime{value.ms + days * msPerDay}; }

// Cutting both ends to their day first makes 23:00 to 01:00 the next morning count as 1, not 0.
// The result is negative when `to` lies on an earlier day.
int daysBetween(wire::DateTime from, wire::DateTime to) {
    return static_cast<int>(startOfDay(to).ms / msPerDay - startOfDay(from).ms / msPerDay);
}

std::string dayText(wire::DateTime value) {
    const Parts p = partsOf(value);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.day, p.month, p.year);
    return text;
}

}  // namespace server::warnings
