/*
 * Stores a statement's values in order and binds them either through SOCI or straight to SQLite.
 * The adding methods append one slot each, and both `bindTo` overloads walk the slots in that
 * order. SOCI and SQLite keep pointers into the slots, so the object must outlive the statement's
 * use of them.
 */
#include "sql/Params.h"

#include <cstdio>
#include <soci/sqlite3/soci-sqlite3.h>

namespace server::sql {

Params::Slot& Params::add(Kind kind) {
    slots_.push_back({});
    slots_.back().kind = kind;
    return slots_.back();
}

Params& Params::text(std::string value) {
    add(Kind::Text).text = std::move(value);
    return *this;
}

Params& Params::integer(long long value) {
    add(Kind::Integer).integer = value;
    return *this;
}

Params& Params::number(double value) {
    add(Kind::Number).number = value;
    return *this;
}

Params& Params::dateTime(wire::DateTime value) {
    add(Kind::DateTime).time = toTm(value);
    return *this;
}

// Counts as Text, so `layout` gives T for it even where a number would give N.
Params& Params::null() {
    add(Kind::Text).indicator = soci::i_null;
    return *this;
}

Params& Params::value(const wire::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return text(*s);
    if (auto d = std::get_if<double>(&v)) return number(*d);
    if (auto t = std::get_if<wire::DateTime>(&v)) return dateTime(*t);
    return null();
}

// `use` keeps references to the value and its indicator, which lets `assignValues` supply new
// values without binding again.
void Params::bindTo(soci::details::prepare_temp_type& statement) {
    for (Slot& s : slots_) {
        switch (s.kind) {
            case Kind::Text: statement, soci::use(s.text, s.indicator); break;
            case Kind::Integer: statement, soci::use(s.integer, s.indicator); break;
            case Kind::Number: statement, soci::use(s.number, s.indicator); break;
            case Kind::DateTime: statement, soci::use(s.time, s.indicator); break;
        }
    }
}

int Params::bindTo(sqlite_api::sqlite3_stmt* statement) const {
    using namespace sqlite_api;
    // SQLite numbers placeholders from 1, hence the increment before the first bind.
    int i = 0;
    for (const Slot& s : slots_) {
        ++i;
        int code = SQLITE_OK;
        if (s.indicator == soci::i_null) {
            code = sqlite3_bind_null(statement, i);
        } else {
            switch (s.kind) {
                case Kind::Text:
                    code =
                        sqlite3_bind_text(statement, i, s.text.data(), static_cast<int>(s.text.size()), SQLITE_STATIC);
                    break;
                case Kind::Integer: code = sqlite3_bind_int64(statement, i, s.integer); break;
                case Kind::Number: code = sqlite3_bind_double(statement, i, s.number); break;
                case Kind::DateTime: {
                    // As SOCI binds a date-time to SQLite, so that both read and compare alike.
                    char text[32];
                    const int n =
                        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", s.time.tm_year + 1900,
                                      s.time.tm_mon + 1, s.time.tm_mday, s.time.tm_hour, s.time.tm_min, s.time.tm_sec);
                    // SQLite must copy this text, since the buffer ends with the block; the slot's
                    // own text above stays in place and is not copied.
                    code = sqlite3_bind_text(statement, i, text, n, SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

std::string Params::layout() const {
    std::string kinds;
    // The letters follow the order of `Kind`, so reordering the enum means reordering this string.
    for (const Slot& s : slots_) kinds += "TIND"[static_cast<int>(s.kind)];
    return kinds;
}

void Params::assignValues(const Params& other) {
    // Value by value, so that the addresses the statement was bound to stay valid.
    auto from = other.slots_.begin();
    // Needs an `other` of the same layout: `from` advances with no end check, and the kind is not
    // copied.
    for (Slot& s : slots_) {
        s.text = from->text;
        s.integer = from->integer;
        s.number = from->number;
        s.time = from->time;
        s.indicator = from->indicator;
        ++from;
    }
}

std::tm toTm(wire::DateTime value) {
    // The codec already knows the calendar: read the parts back from its ISO text.
    std::tm tm{};
    int millisecond = 0;
    // For 2024-03-05T14:07:09.250 the fields end as tm_year 124 and tm_mon 2. The milliseconds are
    // read but dropped, so bound times have whole seconds.
    std::sscanf(value.iso().c_str(), "%d-%d-%dT%d:%d:%d.%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec, &millisecond);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return tm;
}

wire::DateTime fromTm(const std::tm& tm) {
    return wire::DateTime::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace server::sql
