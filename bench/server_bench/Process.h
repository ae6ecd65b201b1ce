#pragma once
// A program of the benchmark run as a process of its own: its standard output is read line by line,
// and it is stopped with SIGTERM when the object goes.

#include <string>
#include <vector>

class Process {
public:
    // Starts `program` with `args`; throws when it cannot be started.
    Process(const std::string& program, const std::vector<std::string>& args);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The next line it writes, without its end; throws when it ends first.
    std::string readLine();
    // Waits for it to end; throws unless it exits with status 0.
    void wait();
    int pid() const { return pid_; }

private:
    std::string program_;
    int pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

// The port of a server whose first line ends in "listening on ADDRESS:PORT" (and maybe more).
unsigned short listeningPort(const std::string& firstLine);
