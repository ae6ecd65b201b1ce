#pragma once
// The options of zta-server, from the command line and a settings file.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/LogLine.h"

namespace server::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    Config config;
    bool help = false;
    bool quiet = false;  // no line per call
    LogFormat logFormat = LogFormat::Text;
    std::string addUser;  // "add-user NAME": the user to add to the users file instead of serving
};

// Reads the command "add-user NAME" when `args` start with it, then the options of `args` and of the settings file `--settings FILE` names; an option on the
// command line wins over the same one in the file, and either over the environment. Secrets come
// from files or the environment (`getenv`), never from the command line or the settings file.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const std::function<const char*(const char*)>& getenv);

// The text of --help.
std::string usage();

}  // namespace server::app
