#pragma once

#include <string>

namespace testsupport {

// Makes a folder the working directory for as long as the object lives and
// then goes back to the one before. The game opens its data by paths
// relative to the working directory, so a test gives it a data tree of its
// own by working in a temporary folder. When the folder cannot be entered
// the test fails at once and its body does not run.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder);
    ~ScopedWorkingFolder();
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

    bool entered() const { return m_entered; }

private:
    void enter(const std::string& folder);

    std::string m_previous;
    bool m_entered = false;
};

}  // namespace testsupport
