/*
 * Converts date-times between calendar parts, ISO text and a signed count of milliseconds from
 * 1899-12-30, and renders values for display. Text passes isoParts for its shape, then
 * fromValidParts for its ranges. On bad input parseIso and fromParts throw, while readIso returns
 * nothing.
 */
#include "wire/Value.h"

#include "strings/Utf8.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace wire {

namespace {
using namespace std::chrono;
constexpr std::int64_t msPerDay = 86'400'000;
const sys_days dayZero = sys_days{year{1899} / December / 30};

// The parse of a date-time is inlined whole: a packet reads one in every row, and the calls cost
// as much as the parse.
[[gnu::always_inline]] inline bool digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    // Signs and spaces are refused as well, since only '0' to '9' pass. The callers ask for at
    // most four digits, so `out` cannot overflow.
    if (pos + count > s.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

namespace {

// The date-time of those parts, or nothing when there is none.
[[gnu::always_inline]] inline std::optional<DateTime> fromValidParts(int y, int mo, int d, int h, int mi, int s,
                                                                     int msec) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses dates such as 30 February, and has to run before the conversion to sys_days,
    // which gives no specified result for them.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || msec < 0 || msec > 999)
        return std::nullopt;
    const auto dayCount = (sys_days{ymd} - dayZero).count();
    // 1899-12-31T00:00:01.000 is one day and one second: 86,400,000 + 1,000 = 86,401,000.
    return DateTime{dayCount * msPerDay + ((h * 60 + mi) * 60 + s) * 1000LL + msec};
}

struct IsoParts {
    int y, mo, d, h, mi, s, ms;
};

// The parts of "YYYY-MM-DDThh:mm:ss.mmm", or nothing when the text has another shape.
[[gnu::always_inline]] inline std::optional<IsoParts> isoParts(std::string_view t) {
    IsoParts p{};
    // The length is tested first, so the fixed positions after it are within the text.
    const bool shape = t.size() == 23 && t[4] == '-' && t[7] == '-' && t[10] == 'T' && t[13] == ':' && t[16] == ':' &&
                       t[19] == '.' && digits(t, 0, 4, p.y) && digits(t, 5, 2, p.mo) && digits(t, 8, 2, p.d) &&
                       digits(t, 11, 2, p.h) && digits(t, 14, 2, p.mi) && digits(t, 17, 2, p.s) &&
                       digits(t, 20, 3, p.ms);
    if (!shape) return std::nullopt;
    return p;
}

}  // namespace

DateTime DateTime::fromParts(int y, int mo, int d, int h, int mi, int s, int msec) {
    if (const auto t = fromValidParts(y, mo, d, h, mi, s, msec)) return *t;
    throw WireError("invalid date-time " + std::to_string(y) + "-" + std::to_string(mo) + "-" + std::to_string(d) +
                    " " + std::to_string(h) + ":" + std::to_string(mi) + ":" + std::to_string(s));
}

DateTime DateTime::parseIso(std::string_view t) {
    const auto p = isoParts(t);
    if (!p) throw WireError("date-time \"" + excerpt(t) + "\" is not YYYY-MM-DDThh:mm:ss.mmm");
    return fromParts(p->y, p->mo, p->d, p->h, p->mi, p->s, p->ms);
}

std::optional<DateTime> DateTime::readIso(std::string_view t) {
    const auto p = isoParts(t);
    if (!p) return std::nullopt;
    return fromValidParts(p->y, p->mo, p->d, p->h, p->mi, p->s, p->ms);
}

std::string DateTime::iso() const {
    std::int64_t dayCount = ms / msPerDay;
    std::int64_t rest = ms % msPerDay;
    // Division truncates toward zero, so times before day zero need a borrow from the day. For ms
    // = -1, day 0 and rest -1 become day -1 and rest 86,399,999, which is 1899-12-29T23:59:59.999.
    if (rest < 0) {
        rest += msPerDay;
        --dayCount;
    }
    const year_month_day ymd{dayZero + std::chrono::days{dayCount}};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(rest / 3'600'000), static_cast<int>(rest / 60'000 % 60),
                  static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
    return buf;
}

// Rounds to the nearest millisecond: 1.5 days gives 129,600,000, noon on 1899-12-31.
DateTime DateTime::fromDays(double d) { return DateTime{static_cast<std::int64_t>(std::llround(d * msPerDay))}; }

std::string displayText(const Value& v) {
    struct Visitor {
        std::string operator()(Null) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(double d) const {
            char buf[64];
            // The shortest digits that read back as the same double, so 2.0 is shown as "2".
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
            return ec == std::errc{} ? std::string(buf, end) : std::string{};
        }
        std::string operator()(DateTime t) const {
            std::string s = t.iso();  // shown as "YYYY-MM-DD hh:mm:ss"
            // Position 10 holds the 'T', and the cut at 19 drops ".mmm".
            s[10] = ' ';
            return s.substr(0, 19);
        }
    };
    return std::visit(Visitor{}, v);
}

std::string excerpt(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string cut = strings::utf8Truncate(text, shown);
    // A shorter result is the sign that something was cut; only then is the ellipsis added.
    if (cut.size() < text.size()) cut += "\u2026";
    return cut;
}

}  // namespace wire
