#pragma once
// Names (of tables, fields, parameters, components, methods) are the same without regard to ASCII
// letter case, as the suite's databases and late-bound calls treat them. Only ASCII letters are
// folded, whatever the process's locale, so a UTF-8 byte is never changed.

#include <string>
#include <string_view>

namespace strings {

bool sameName(std::string_view a, std::string_view b);
std::string upper(std::string_view name);

}  // namespace strings
