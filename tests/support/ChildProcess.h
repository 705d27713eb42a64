#pragma once

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs body in a forked child and returns its exit code, or -1 when the child
// did not exit normally. For what must happen in another process (locks) or
// must not touch this one (descriptor 2, resource limits).
inline int exitCodeInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs body in a forked child and returns its wait status (as waitpid gives
// it), or -1 when the child could not be started or waited for. For children
// that end by a signal.
inline int waitStatusInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return status;
}

}  // namespace testsupport
