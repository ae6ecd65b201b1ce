#include "sql/Params.h"

#include <cstdio>

namespace server::sql {

Params& Params::text(std::string value) {
    slots_.push_back({Kind::Text, texts_.size()});
    texts_.push_back(std::move(value));
    indicators_.push_back(soci::i_ok);
    return *this;
}

Params& Params::integer(long long value) {
    slots_.push_back({Kind::Integer, integers_.size()});
    integers_.push_back(value);
    indicators_.push_back(soci::i_ok);
    return *this;
}

Params& Params::number(double value) {
    slots_.push_back({Kind::Number, numbers_.size()});
    numbers_.push_back(value);
    indicators_.push_back(soci::i_ok);
    return *this;
}

Params& Params::dateTime(wire::DateTime value) {
    slots_.push_back({Kind::DateTime, times_.size()});
    times_.push_back(toTm(value));
    indicators_.push_back(soci::i_ok);
    return *this;
}

Params& Params::null() {
    text({});
    indicators_.back() = soci::i_null;
    return *this;
}

Params& Params::value(const wire::Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return text(*s);
    if (auto d = std::get_if<double>(&v)) return number(*d);
    if (auto t = std::get_if<wire::DateTime>(&v)) return dateTime(*t);
    return null();
}

void Params::bindTo(soci::details::prepare_temp_type& statement) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        soci::indicator& ind = indicators_[i];
        switch (s.kind) {
            case Kind::Text: statement, soci::use(texts_[s.index], ind); break;
            case Kind::Integer: statement, soci::use(integers_[s.index], ind); break;
            case Kind::Number: statement, soci::use(numbers_[s.index], ind); break;
            case Kind::DateTime: statement, soci::use(times_[s.index], ind); break;
        }
    }
}

std::string Params::layout() const {
    std::string kinds;
    for (const Slot& s : slots_) kinds += "TIND"[static_cast<int>(s.kind)];
    return kinds;
}

void Params::assignValues(const Params& other) {
    // Element by element, so that the addresses the statement was bound to stay valid.
    for (std::size_t i = 0; i < texts_.size(); ++i) texts_[i] = other.texts_[i];
    for (std::size_t i = 0; i < integers_.size(); ++i) integers_[i] = other.integers_[i];
    for (std::size_t i = 0; i < numbers_.size(); ++i) numbers_[i] = other.numbers_[i];
    for (std::size_t i = 0; i < times_.size(); ++i) times_[i] = other.times_[i];
    for (std::size_t i = 0; i < indicators_.size(); ++i) indicators_[i] = other.indicators_[i];
}

std::tm toTm(wire::DateTime value) {
    // The codec already knows the calendar: read the parts back from its ISO text.
    std::tm tm{};
    int millisecond = 0;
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
