#pragma once
// Workers: the prepared process that starts a worker per browser session. It is forked before the
// web host starts any thread or opens any connection, loads the screen package once, and then
// forks a worker for each session it is asked for; a worker lives as long as its socket.
#include <filesystem>
#include <string>

#include "Worker.h"

namespace zweb {

class Workers {
public:
    // Forks the prepared process, which loads the package; throws std::runtime_error.
    explicit Workers(const std::filesystem::path& package);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // A new worker for a session: answers the web host's end of the worker's socket. Closing it
    // ends the worker.
    int start(const WorkerStart& start);

private:
    int control_ = -1;
    int pid_ = -1;
};

}  // namespace zweb
