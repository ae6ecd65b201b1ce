#pragma once
// A zta-server executable started by a test: its first line of output read for the port, its log
// (standard error) kept in a file, stopped with SIGTERM when the object goes.

#include <filesystem>
#include <string>
#include <vector>

namespace server::testing {

class ServerProcess {
public:
    // Starts the executable (this build's unless another is named) with these options (a free port
    // is added) and waits for its first line; throws when it exits first, with what it wrote.
    ServerProcess(const std::vector<std::string>& options, const std::filesystem::path& logFile,
                  const std::string& executable = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& firstLine() const { return firstLine_; }
    void signal(int number) const;
    unsigned short port() const { return port_; }
    // Stops it with SIGTERM; answers its exit status (-1 when a signal ended it).
    int stop();
    std::string log() const;

private:
    int pid_ = -1;
    std::string firstLine_;
    unsigned short port_ = 0;
    std::filesystem::path logFile_;
};

// Runs the executable to its end; answers its exit status and what it wrote on both outputs.
std::pair<int, std::string> runServerToEnd(const std::vector<std::string>& options);

}  // namespace server::testing
