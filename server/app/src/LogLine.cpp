#include "app/LogLine.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace server::app {

std::string logLine(LogFormat format, std::chrono::system_clock::time_point when, std::string_view message) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    char stamp[40];
    if (format == LogFormat::Text) {
        localtime_r(&seconds, &parts);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
        return std::string(stamp) + ' ' + std::string(message);
    }
    gmtime_r(&seconds, &parts);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(stamp + length, sizeof stamp - length, ".%03dZ", static_cast<int>(ms));
    const nlohmann::ordered_json line = {{"time", stamp}, {"message", message}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server::app
