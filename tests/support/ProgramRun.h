#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Where the program runs and what it sees: a working directory, the X
// display it opens its window on, and an environment whose home, data,
// runtime and temporary folders all lie in one test folder, and sound goes
// to SDL's dummy driver. Everything else of the test's environment (PATH,
// XAUTHORITY) is passed on. Several starts may share one ProgramRun, as two
// copies of the game on one machine share these folders.
class ProgramRun {
public:
    ProgramRun(const std::string& root, std::string workingDirectory, const std::string& display);

    const std::string& workingDirectory() const { return workingDirectory_; }
    // "NAME=value" entries as execve takes them.
    std::vector<std::string> environment() const;

    std::string logPath() const;
    std::string lockPath() const;
    // The whole log file; empty when there is none.
    std::string readLog() const;

private:
    std::string workingDirectory_;
    std::string runtimeFolder_;
    std::string temporaryFolder_;
    std::map<std::string, std::string> variables_;
};

}  // namespace testsupport
