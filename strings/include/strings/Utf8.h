#pragma once
// Text sizes count characters, not bytes: these work on UTF-8 code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace strings {

std::size_t utf8Length(std::string_view text);
// The first `characters` characters of the text, or all of it.
std::string utf8Truncate(std::string_view text, std::size_t characters);

}  // namespace strings
