#pragma once
// Values bound to the placeholders of one statement, in the order the placeholders appear.
// The storage lives as long as the Params object, so statements may refer to it until they ran.

#include <list>
#include <soci/soci.h>
#include <string>

#include "wire/Value.h"

namespace sqlite_api {
struct sqlite3_stmt;
}  // namespace sqlite_api

namespace server::sql {

class Params {
public:
    Params() = default;
    Params(const Params&) = delete;
    Params& operator=(const Params&) = delete;
    Params(Params&&) = default;  // a list's elements keep their addresses when it moves
    Params& operator=(Params&&) = default;

    Params& text(std::string value);
    Params& integer(long long value);
    Params& number(double value);
    Params& dateTime(wire::DateTime value);
    // A null of any kind; bound as a null text, which every supported database accepts for any column.
    Params& null();
    // A packet value bound by its kind.
    Params& value(const wire::Value& value);

    // How many values are bound: the number of the last placeholder.
    std::size_t size() const { return slots_.size(); }

    void bindTo(soci::details::prepare_temp_type& statement);
    // Binds the values straight to an SQLite statement, which refers to the texts until it is
    // reset; answers SQLite's code of the first value refused, or SQLITE_OK.
    int bindTo(sqlite_api::sqlite3_stmt* statement) const;

    // The kinds of the bound values in order, e.g. "TTN": statements bound to one layout can be
    // run again with other values of the same layout.
    std::string layout() const;
    // Takes the values of another Params of the same layout into the storage already bound.
    void assignValues(const Params& other);

private:
    enum class Kind { Text, Integer, Number, DateTime };
    // One value, in the member of its kind; a list node each, so that nothing is allocated before
    // a value is bound and a bound value never moves.
    struct Slot {
        Kind kind;
        std::string text;
        long long integer = 0;
        double number = 0;
        std::tm time{};
        soci::indicator indicator = soci::i_ok;
    };
    Slot& add(Kind kind);

    std::list<Slot> slots_;
};

std::tm toTm(wire::DateTime value);
wire::DateTime fromTm(const std::tm& value);

}  // namespace server::sql
