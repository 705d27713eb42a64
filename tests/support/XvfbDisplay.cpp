#include "tests/support/XvfbDisplay.h"

#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "tests/support/Waits.h"

namespace testsupport {

namespace {

// The program's path as the shell would find it; looked up before fork,
// after which only async-signal-safe calls are allowed.
std::string findOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::string();
}

// Reads the line the server writes once it takes connections: its display
// number. Empty when the server ends first or is taken for hung by its
// processor time (see waitWhileWorking), with the reason in why.
std::string readDisplayNumber(int descriptor, pid_t server, std::string& why)
{
    std::string number;
    bool ended = false;
    const auto reported = [&] {
        pollfd readable{descriptor, POLLIN, 0};
        while (poll(&readable, 1, 0) > 0) {
            char c = 0;
            const ssize_t got = read(descriptor, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            ended = got <= 0;
            if (ended || c == '\n') return true;
            number += c;
        }
        return false;
    };
    const ::testing::AssertionResult waited = waitWhileWorking(
        reported, [server] { return processorTime(server); }, kShortPollInterval);
    if (!waited || ended) {
        why = ended ? "ended first" : waited.message();
        return std::string();
    }
    return number;
}

}  // namespace

XvfbDisplay::XvfbDisplay(const std::string& logPath)
{
    if (!start(logPath)) stop();
}

XvfbDisplay::~XvfbDisplay()
{
    stop();
}

bool XvfbDisplay::start(const std::string& logPath)
{
    const std::string server = findOnPath("Xvfb");
    if (server.empty()) {
        ADD_FAILURE() << "Xvfb is not on the PATH (Debian package xvfb)";
        return false;
    }
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log < 0) {
        ADD_FAILURE() << "cannot write " << logPath << ": " << std::strerror(errno);
        return false;
    }
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed: " << std::strerror(errno);
        close(log);
        return false;
    }
    // With -displayfd the server itself takes the first display number that
    // is free, so tests starting servers side by side never race for one.
    std::vector<std::string> arguments{server,     "-displayfd", std::to_string(ready[1]),
                                       "-screen",  "0",          "1024x768x24",
                                       "-noreset", "-nolisten",  "tcp"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // A test killed on its timeout takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(126);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        fcntl(ready[1], F_SETFD, 0);
        execv(argv[0], argv.data());
        static const char message[] = "XvfbDisplay: execv failed\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        _exit(127);
    }
    close(log);
    close(ready[1]);
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        close(ready[0]);
        return false;
    }
    m_pid = pid;

    std::string why;
    const std::string number = readDisplayNumber(ready[0], pid, why);
    close(ready[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not report a display: it " << why << "; its output:\n"
                      << fileText(logPath);
        return false;
    }
    m_name = ":" + number;
    return true;
}

void XvfbDisplay::stop()
{
    m_name.clear();
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    const bool ended = waitUntil(
        [&] {
            const pid_t reaped = waitpid(m_pid, &status, WNOHANG);
            return reaped == m_pid || reaped < 0;
        },
        kGenerousWait, kShortPollInterval);
    if (!ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

}  // namespace testsupport
