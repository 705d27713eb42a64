#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include "tests/e2e/RunningGameTest.h"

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
    const std::optional<int> exitCode = game.waitForExit();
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

// The report is read after the crash, often only once the player has
// started the game again: that start keeps the crashed run's log.
TEST_F(CrashReportTest, TheReportSurvivesTheNextStartInTheOldLog)
{
    {
        testsupport::ProgramProcess game;
        ASSERT_NE(startGame(game, demo_), 0u);
        ASSERT_TRUE(game.signal(SIGSEGV));
        ASSERT_TRUE(game.waitForExit().has_value());
    }
    const std::string crashed = demo_.readLog();
    ASSERT_NE(crashed.find("ErrorHandler: MEMORY ACCESS VIOLATION"), std::string::npos) << crashed;

    testsupport::ProgramProcess again;
    ASSERT_TRUE(again.start(ORRELIND_BINARY, demo_));
    // Up to the log of its own, which the crashed run's log is not.
    ASSERT_TRUE(again.waitFor([&] {
        const std::string log = demo_.readLog();
        return log.find("Build version = ") != std::string::npos &&
               log.find("ErrorHandler:") == std::string::npos;
    })) << demo_.readLog();
    ASSERT_TRUE(again.signal(SIGTERM));
    ASSERT_TRUE(again.waitForExit().has_value());

    std::ifstream old(demo_.logPath() + ".old", std::ios::binary);
    std::ostringstream kept;
    kept << old.rdbuf();
    EXPECT_EQ(kept.str(), crashed);
}

}  // namespace
