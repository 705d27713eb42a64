#include <csignal>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "tests/e2e/RunningGameTest.h"
#include "tests/support/Waits.h"

namespace {

class CrashReportTest : public RunningGameTest {
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        // The crashed game must not leave a core file in the demo folder.
        const rlimit noCore{0, 0};
        ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
    }
};

// The game offers no way to crash on purpose, so the fault comes from outside:
// the reporter treats a sent SIGSEGV as one the game met itself.
TEST_F(CrashReportTest, RunningGameHitBySegvLeavesTheReportInItsLogAndEndsBySegv)
{
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(game.signal(SIGSEGV));
    const std::optional<int> exitCode = game.waitForExit(testsupport::kGenerousWait);
    const std::string log = demo_.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 128 + SIGSEGV) << log;

    const std::size_t report =
        log.find("\n\nErrorHandler: MEMORY ACCESS VIOLATION\n AT LOCATION 0x");
    ASSERT_NE(report, std::string::npos) << log;
    EXPECT_EQ(log.find("ErrorHandler:", report + 3), std::string::npos) << log;
    const std::string text = log.substr(report);
    EXPECT_NE(text.find("\r\n\r\nRegisters:\r\nEAX="), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nBytes at CS::EIP:\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nStack dump:\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.compare(text.size() - 4, 4, "\r\n\n\n"), 0) << text;
    EXPECT_EQ(log.find(kShutDownLine), std::string::npos) << log;
}

}  // namespace
