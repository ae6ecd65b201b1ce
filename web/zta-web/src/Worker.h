#pragma once
// The worker: one browser session's screen, in a process of its own. It reads the page's input
// as lines of JSON from its socket, runs each through the web widget set and answers with the
// changes it made, until the socket closes or the screen is closed.
#include <string>

namespace host {
class Package;
}

namespace zweb {

// What a worker needs of its session: the user's branch and access token.
struct WorkerStart {
    std::string branch;
    std::string accessToken;
};

// Runs the session on the socket; returns the process's exit code.
int runWorker(int socket, const WorkerStart& start, host::Package& package);

}  // namespace zweb
