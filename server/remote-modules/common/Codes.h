#pragma once
// How a typed code finds its row: exactly as typed without surrounding blanks, or, when it is all
// digits, also filled with leading zeros to the code's width ("12" finds warehouse "000012").

#include <string>

#include "sql/Params.h"

namespace server::modules {

// The condition "column matches the typed code", with its values bound to `params`.
std::string matchesCode(const std::string& column, const std::string& typed, std::size_t width, sql::Params& params);

}  // namespace server::modules
