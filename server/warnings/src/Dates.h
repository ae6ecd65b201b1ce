#pragma once
// Day arithmetic on the suite's date-times and their exchange with SOCI, which binds std::tm.

#include <ctime>
#include <string>

#include "wire/Value.h"

namespace server::warnings {

std::tm toTm(wire::DateTime value);
wire::DateTime fromTm(const std::tm& value);

wire::DateTime startOfDay(wire::DateTime value);
wire::DateTime addDays(wire::DateTime value, int days);
// Whole calendar days from the day of `from` to the day of `to`.
int daysBetween(wire::DateTime from, wire::DateTime to);
// "dd/mm/yyyy", as the suite's users read dates.
std::string dayText(wire::DateTime value);

}  // namespace server::warnings
