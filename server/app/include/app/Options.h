#pragma once
// The command line of zta-server.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"

namespace server::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    Config config;
    bool help = false;
    bool quiet = false;  // no line per call
};

// Reads the options; secrets come from files or the environment (`getenv`), never from the
// command line, where other users of the machine could read them.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::function<const char*(const char*)>& getenv);

extern const char* const usage;

}  // namespace server::app
