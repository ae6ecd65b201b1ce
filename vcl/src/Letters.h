#pragma once
// Letters and digits as the edits and masks know them: ASCII and Latin-1.

namespace vcl::letters {

bool isLetter(char32_t c);
bool isDigit(char32_t c);
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);

}  // namespace vcl::letters
