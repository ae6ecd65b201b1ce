#pragma once
// Text as it may go into a log line: whatever a caller sent, it cannot start a line of its own or
// drive a terminal.

#include <string>
#include <string_view>

namespace server::app {

// Control characters become escapes (`\n`, `\r`, `\t`, `\x1b`, `\u0085`, `\u2028`), and so do bytes
// that are no UTF-8 (`\xff`); a backslash is doubled so that an escape cannot be forged. Other
// text, accented letters included, is kept.
std::string logText(std::string_view text);

}  // namespace server::app
