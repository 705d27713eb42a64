#include "tests/support/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace testsupport {

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& folder)
{
    enter(folder);
}

ScopedWorkingFolder::~ScopedWorkingFolder()
{
    if (m_entered) {
        EXPECT_EQ(::chdir(m_previous.c_str()), 0) << m_previous << ": " << std::strerror(errno);
    }
}

// A fatal failure here keeps the test's body from running in the wrong
// folder, where it would write into the runner's working directory.
void ScopedWorkingFolder::enter(const std::string& folder)
{
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_NE(previous, nullptr) << std::strerror(errno);
    m_previous = previous;
    std::free(previous);
    ASSERT_EQ(::chdir(folder.c_str()), 0) << "cannot work in '" << folder << "': " << std::strerror(errno);
    m_entered = true;
}

}  // namespace testsupport
