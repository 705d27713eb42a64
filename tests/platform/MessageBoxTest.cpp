#include "platform/MessageBox.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the original standard error points when the message is shown.
enum class Original { None, OtherFile, SameFileAsStderr, ClosedDescriptor };

struct MessageCase {
    const char* name;
    Original original;
    const char* expectedInStderr;
    const char* expectedInOriginal;
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

class MessageBoxOutputTest : public ::testing::TestWithParam<MessageCase> {
protected:
    testsupport::TempDir temp;
};

// The child stands for the game after the log took over descriptor 2: fd 2 is
// the log file, and the terminal it started from was kept as another file.
TEST_P(MessageBoxOutputTest, ReachesEachDestinationOnce)
{
    const MessageCase& c = GetParam();
    const std::string log = temp.file("log");
    const std::string terminal = temp.file("terminal");

    const int result = testsupport::exitCodeInChild([&] {
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int terminalFd = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFd < 0 || terminalFd < 0 || ::dup2(logFd, 2) < 0) return 2;
        switch (c.original) {
        case Original::None:
            platform::setOriginalStderr(-1);
            break;
        case Original::OtherFile:
            platform::setOriginalStderr(terminalFd);
            break;
        case Original::SameFileAsStderr:
            platform::setOriginalStderr(logFd);
            break;
        case Original::ClosedDescriptor:
            ::close(terminalFd);
            platform::setOriginalStderr(terminalFd);
            break;
        }
        platform::showMessageBox("Error", "Could not initialize SDL surface: no mode",
                                 platform::MessageBoxIcon::Error);
        return 0;
    });

    ASSERT_EQ(result, 0);
    EXPECT_EQ(testsupport::fileText(log), c.expectedInStderr);
    EXPECT_EQ(testsupport::fileText(terminal), c.expectedInOriginal);
}

const char* const LINE = "Error: Could not initialize SDL surface: no mode\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxOutputTest,
    ::testing::Values(MessageCase{"NoOriginal", Original::None, LINE, ""},
                      MessageCase{"OriginalIsAnotherFile", Original::OtherFile, LINE, LINE},
                      MessageCase{"OriginalIsStderrItself", Original::SameFileAsStderr, LINE, ""},
                      MessageCase{"OriginalWasClosed", Original::ClosedDescriptor, LINE, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
