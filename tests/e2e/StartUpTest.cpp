#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/RunningGameTest.h"

namespace {

using StartUpTest = RunningGameTest;

// A folder without data/config.ini: every key takes its default, which
// means full screen, and WriteLogs off.
TEST_F(StartUpTest, StartsOnDefaultsWithoutConfigurationAndLogsOnlyWhatCameBeforeLogging) {
    testsupport::ProgramRun bare(folder_.path(), folder_.makeFolder("empty"), display_.name());
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, bare);
    ASSERT_NE(window, 0u);

    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit();
    const std::string log = bare.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;

    const std::vector<std::string> lines = linesOf(log);
    EXPECT_TRUE(lineIndex(lines, "[WARNING] setlocale not defined").has_value()) << log;
    EXPECT_FALSE(lineIndex(lines, kShutDownLine).has_value()) << log;
}

// What the program itself logs on a first start, before the game's own
// lines: the locale it set is no warning.
TEST_F(StartUpTest, AFirstStartOfTheDemoLogsNoWarningAndNoError)
{
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(passTheSplash(window)) << demo_.readLog();
    ASSERT_TRUE(logShows("Scene::startComing - scene <InputWindow>")) << demo_.readLog();

    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit();
    const std::string log = demo_.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;

    const std::vector<std::string> lines = linesOf(log);
    EXPECT_TRUE(lineIndex(lines, "[DEBUG] setlocale: C, res = C").has_value()) << log;
    for (const std::string& line : lines) {
        EXPECT_NE(line.rfind("[WARNING]", 0), 0u) << line;
        EXPECT_NE(line.rfind("[ERROR]", 0), 0u) << line;
        EXPECT_EQ(line.find("LUA ERROR"), std::string::npos) << line;
    }
}

}  // namespace
