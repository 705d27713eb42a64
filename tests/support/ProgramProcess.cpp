#include "tests/support/ProgramProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "tests/support/Waits.h"

namespace testsupport {

namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramProcess::~ProgramProcess() {
    if (pid_ > 0 && !exitCode_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

bool ProgramProcess::start(const std::string& binary, const ProgramRun& run) {
    if (pid_ > 0) {
        ADD_FAILURE() << "ProgramProcess::start called twice";
        return false;
    }
    if (access(binary.c_str(), X_OK) != 0) {
        ADD_FAILURE() << "cannot run " << binary << ": " << std::strerror(errno);
        return false;
    }
    // Everything the child needs is prepared here: after fork only
    // async-signal-safe calls are allowed.
    std::vector<std::string> arguments{binary};
    std::vector<std::string> environment = run.environment();
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    const std::string& directory = run.workingDirectory();

    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0) {
            static const char message[] = "ProgramProcess: cannot enter the working directory\n";
            (void)!write(STDERR_FILENO, message, sizeof message - 1);
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        static const char message[] = "ProgramProcess: execve failed\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        _exit(127);
    }
    pid_ = pid;
    return true;
}

void ProgramProcess::reaped(int status) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ProgramProcess::running() {
    if (pid_ <= 0 || exitCode_) {
        return false;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped(status);
        return false;
    }
    return true;
}

bool ProgramProcess::signal(int number) {
    return running() && kill(pid_, number) == 0;
}

::testing::AssertionResult ProgramProcess::waitFor(const std::function<bool()>& done,
                                                   std::chrono::milliseconds interval)
{
    if (pid_ <= 0) {
        return ::testing::AssertionFailure() << "was never started";
    }
    return waitWhileWorking(
        done,
        [this]() -> std::optional<std::chrono::nanoseconds> {
            if (!running()) {
                return std::nullopt;
            }
            return processorTime(pid_);
        },
        interval);
}

std::optional<int> ProgramProcess::waitForExit()
{
    if (pid_ <= 0) {
        ADD_FAILURE() << "waiting for a program that was never started";
        return std::nullopt;
    }
    const ::testing::AssertionResult exited =
        waitFor([this] { return !running(); }, kShortPollInterval);
    if (!exited) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped(status);
        ADD_FAILURE() << "the program did not exit: it " << exited.message() << "; it was killed";
        return std::nullopt;
    }
    return exitCode_;
}

}  // namespace testsupport
