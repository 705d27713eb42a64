#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/RunningGameTest.h"
#include "tests/support/Waits.h"

namespace {

using StartUpTest = RunningGameTest;

// A folder without data/config.ini: every key takes its default, which
// means full screen, and WriteLogs off.
TEST_F(StartUpTest, StartsOnDefaultsWithoutConfigurationAndLogsOnlyWhatCameBeforeLogging) {
    testsupport::ProgramRun bare(folder_.path(), folder_.makeFolder("empty"));
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, bare);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit(testsupport::kGenerousWait);
    const std::string log = bare.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;

    const std::vector<std::string> lines = linesOf(log);
    EXPECT_TRUE(lineIndex(lines, "[WARNING] setlocale not defined").has_value()) << log;
    EXPECT_FALSE(lineIndex(lines, kShutDownLine).has_value()) << log;
}

}  // namespace
