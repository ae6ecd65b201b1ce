#pragma once
// Code-point helpers for typing: the edits take characters one at a time.
#include <string>
#include <string_view>
#include <vector>

namespace vcl::utf8 {

std::string encode(char32_t codePoint);
// Code points of a UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> decode(std::string_view text);
// Letters and digits, ASCII and Latin-1.
bool isLetter(char32_t c);
bool isDigit(char32_t c);
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);

}  // namespace vcl::utf8
