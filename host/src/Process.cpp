/*
 * Starts another program with its argument list, without a shell, and blocks until it ends. The
 * result is the status of a normal exit; a failed start, a lost wait or a death by signal throws
 * ProcessError instead.
 */
#include "host/Process.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "host/Texts.h"

extern char** environ;

namespace host {

int runProgram(const std::vector<std::string>& args) {
    if (args.empty() || args.front().empty())
        throw ProcessError(std::string(hostText(HostText::ProcessNothingToStart)));
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawnp finds the end of the list by this null pointer.
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0)
        throw ProcessError(hostText(HostText::ProcessCannotStart, {args.front(), std::strerror(error)}));
    int status = 0;
    // A signal caught by the host interrupts the wait with EINTR, so it is simply resumed.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw ProcessError(hostText(HostText::ProcessLost, {args.front(), std::strerror(errno)}));
    if (WIFSIGNALED(status))
        throw ProcessError(hostText(HostText::ProcessSignal, {args.front(), std::to_string(WTERMSIG(status))}));
    return WEXITSTATUS(status);
}

}  // namespace host
