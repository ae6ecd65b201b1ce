#pragma once
// Running another program with an argument list, never through a shell, and waiting for it.

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct ProcessError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Starts args[0] (searched on PATH when it has no "/") with the arguments that follow, waits for it
// and returns its exit status. Throws ProcessError when it cannot be started or ends by a signal.
int runProgram(const std::vector<std::string>& args);

}  // namespace host
