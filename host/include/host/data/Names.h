#pragma once
// Names of tables, columns and parameters compare without regard to letter case, as the suite's
// databases treat them (PostgreSQL reports column names in lower case).

#include <string>
#include <string_view>

namespace host {

bool sameName(std::string_view a, std::string_view b);
std::string upperCase(std::string_view name);

}  // namespace host
