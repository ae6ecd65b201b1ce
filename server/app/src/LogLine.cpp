/*
 * Renders one log record as a single line, either as text stamped with local time or as a JSON
 * object stamped with UTC. A record holds the facts of a call, a message or both, and each format
 * leaves out the parts that are empty. Control characters are escaped by logText() from LogText in
 * the text form and by the JSON library in the other.
 */
#include "app/LogLine.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "app/LogText.h"

namespace server::app {

namespace {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Notice: return "notice";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Info: break;
    }
    return "info";
}

// ordered_json keeps the keys in the order they are added here; a plain json object would sort
// them by name.
nlohmann::ordered_json jsonObject(std::string_view time, const LogRecord& record) {
    nlohmann::ordered_json line = {{"time", time}, {"level", levelName(record.level)}};
    if (const auto& call = record.call) {
        line["client"] = call->client;
        line["user"] = call->user;
        line["http_method"] = call->httpMethod;
        line["path"] = call->path;
        // The path is reported as a module only along with a method; "/Orders" becomes "Orders".
        if (!call->method.empty()) {
            line["module"] = call->path.substr(call->path.starts_with('/') ? 1 : 0);
            line["method"] = call->method;
        }
        line["status"] = call->status;
        line["duration_ms"] = call->milliseconds;
    }
    // A record without a call gets its message even when empty, so the line has something besides
    // time and level.
    if (!record.message.empty() || !record.call) line["message"] = record.message;
    return line;
}

}  // namespace

// The parts are joined first and escaped as a whole, so a line break in a path or user name can't
// begin a new log line.
std::string logText(const LogRecord& record) {
    if (!record.call) return logText(record.message);
    const CallFacts& c = *record.call;
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.2f ms", c.milliseconds);
    return logText(c.client + " " + c.user + " " + c.httpMethod + " " + c.path +
                   (c.method.empty() ? "" : " " + c.method) + " " + std::to_string(c.status) + " " + duration +
                   (record.message.empty() ? "" : ": " + record.message));
}

std::string logLine(LogFormat format, std::chrono::system_clock::time_point when, const LogRecord& record) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    char stamp[40];
    if (format == LogFormat::Text) {
        localtime_r(&seconds, &parts);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
        return std::string(stamp) + ' ' + logText(record);
    }
    gmtime_r(&seconds, &parts);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    // Appends the milliseconds right behind the 19 characters strftime wrote: 7 ms gives
    // "2024-05-01T12:00:00.007Z".
    std::snprintf(stamp + length, sizeof stamp - length, ".%03dZ", static_cast<int>(ms));
    // Indent -1 keeps the object on one line; `replace` puts U+FFFD for invalid UTF-8, where the
    // default handler would throw.
    return jsonObject(stamp, record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server::app
