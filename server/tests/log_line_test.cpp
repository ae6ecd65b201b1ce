// Log lines as text and as JSON objects a log collector reads, whatever the message holds.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/LogLine.h"

namespace server {
namespace {

using app::LogFormat;

TEST(LogLine, JsonLinesAreOneObjectWithTheTimeInUtcAndTheMessageIntact) {
    // 2026-12-18 20:42:02.123 UTC
    const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'797'626'522'123));
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"POST /ZTA07300.rdmParamCQ GetControle 200 0.42 ms", "POST /ZTA07300.rdmParamCQ GetControle 200 0.42 ms"},
        {"a \"quoted\" \\ text\nwith a line break\tand a tab", "a \"quoted\" \\ text\nwith a line break\tand a tab"},
        {"Matriz - São Paulo", "Matriz - São Paulo"},
        {"not UTF-8: \xff", "not UTF-8: \xEF\xBF\xBD"},
    };
    for (const auto& [message, read] : messages) {
        const std::string line = app::logLine(LogFormat::Json, when, message);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto object = nlohmann::json::parse(line);
        EXPECT_EQ(object.at("time"), "2026-12-18T20:42:02.123Z");
        EXPECT_EQ(object.at("message"), read);
        EXPECT_EQ(object.size(), 2u);
    }
    const std::string text = app::logLine(LogFormat::Text, when, "stopped");
    EXPECT_TRUE(text.ends_with(" stopped")) << text;
    EXPECT_EQ(text.size(), std::string("2026-12-18 20:42:02 stopped").size()) << text;
}

}  // namespace
}  // namespace server
