#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/Waits.h"

namespace testsupport {

// One start of a program binary as a child process. A child still running
// when the object goes is killed, so a failed test leaves nothing behind.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts binary (no arguments) in the run's working directory with the
    // run's environment. False (and a test failure) when it cannot start.
    bool start(const std::string& binary, const ProgramRun& run);
    // True while the child has not exited.
    bool running();
    bool signal(int number);
    // Polls done() every interval until it holds while the program works
    // towards it: the wait fails when the program ends first or is taken for
    // hung by its processor time (see waitWhileWorking).
    ::testing::AssertionResult waitFor(const std::function<bool()>& done,
                                       std::chrono::milliseconds interval = kPollInterval);
    // The exit code, or 128 + the signal that ended it. A child that does not
    // get there (see waitFor) is killed with SIGKILL, the test fails and the
    // result is empty.
    std::optional<int> waitForExit();

private:
    void reaped(int status);

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace testsupport
