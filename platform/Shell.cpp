#include "platform/Shell.h"

#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool openWithShell(const std::string& target, std::string* error)
{
    if (target.empty()) {
        if (error) *error = "nothing to open: the target is empty";
        return false;
    }
    // xdg-open would take it for one of its options.
    if (target[0] == '-') {
        if (error) *error = "refusing to open <" + target + ">: it starts with '-'";
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = target;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = ::posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ);
    if (result != 0) {
        if (error) *error = "cannot start xdg-open: " + std::string(std::strerror(result));
        return false;
    }
    // xdg-open hands the target on and ends quickly, and the program exits
    // soon after this call; a child still running then is adopted by init.
    ::waitpid(child, nullptr, WNOHANG);
    return true;
}

}  // namespace platform
