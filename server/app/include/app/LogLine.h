#pragma once
// The records of the server's log, rendered as text lines for people or as one JSON object per
// line for log collectors.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace server::app {

enum class LogFormat { Text, Json };
// Notice: what the database itself reports beside an answer (PostgreSQL's notices); Warning: a
// setting that weakens the server's protection, told at start.
enum class LogLevel { Info, Notice, Warning, Error };

// One answered HTTP call.
struct CallFacts {
    std::string client;      // the peer's address and port
    std::string user;        // the caller's name; "-" when refused before its token was checked
    std::string httpMethod;  // "POST"
    std::string path;        // the target without its query, "/ZTA07300.rdmParamCQ"
    std::string method;      // the remote method called; empty when the call reached none
    int status = 0;
    double milliseconds = 0;
};

// An event of the server, or one call with what went wrong inside the server while answering it.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::optional<CallFacts> call;
    std::string message;
};

// The record as a text line without its time: "127.0.0.1:50412 maria POST /ZTA07300.rdmParamCQ
// SetControle 200 3.10 ms: message" for a call, the message otherwise; control characters escaped
// (app/LogText.h).
std::string logText(const LogRecord& record);

// Text: "2026-12-18 20:42:02 " and the record's text, in local time. JSON: one object on one line,
// {"time":"2026-12-18T20:42:02.123Z","level":"info",...} in UTC with the call's facts as fields
// (client, user, http_method, path, module, method, status, duration_ms) and the message when
// there is one; bytes that are no UTF-8 replaced.
std::string logLine(LogFormat format, std::chrono::system_clock::time_point when, const LogRecord& record);

}  // namespace server::app
