#pragma once
// Table and field names are compared without regard to letter case, as the databases do.

#include <string>
#include <string_view>

namespace server::sql {

bool sameName(std::string_view a, std::string_view b);
std::string upper(std::string_view text);

}  // namespace server::sql
