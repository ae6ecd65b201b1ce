#pragma once
// How field values read as text and how text becomes a value. Numbers print with up to 15
// significant digits and a point ("1.5", "120"); text accepts a sign and a point or a comma.
// Date-times print as "dd/mm/yyyy hh:mm:ss", or "dd/mm/yyyy" at midnight; text accepts those two
// forms, "dd/mm/yyyy hh:mm" and "YYYY-MM-DDThh:mm:ss.mmm". Bad text throws EConvertError.
#include <string>
#include <string_view>

#include "wire/Value.h"

namespace vcl {

std::string floatToText(double value);
double textToFloat(std::string_view text);

std::string dateTimeToText(wire::DateTime value);
wire::DateTime textToDateTime(std::string_view text);

}  // namespace vcl
