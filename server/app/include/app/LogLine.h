#pragma once
// The lines of the server's log, as text for people or as one JSON object per line for log
// collectors.

#include <chrono>
#include <string>
#include <string_view>

namespace server::app {

enum class LogFormat { Text, Json };

// Text: "2026-12-18 20:42:02 message" in local time. JSON:
// {"time":"2026-12-18T20:42:02.123Z","message":"message"} in UTC, bytes that are no UTF-8 replaced.
std::string logLine(LogFormat format, std::chrono::system_clock::time_point when, std::string_view message);

}  // namespace server::app
