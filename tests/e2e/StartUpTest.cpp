#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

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

// Another user of a shared temporary folder planted a link where the log
// goes: the game starts all the same, writes nothing through the link and
// logs into a file of a name of its own beside it.
TEST_F(StartUpTest, StartsWithALogOfItsOwnWhenALinkStandsWhereTheLogGoes)
{
    testsupport::ProgramRun bare(folder_.path(), folder_.makeFolder("empty"), display_.name());
    const std::string victim = folder_.file("victim.txt");
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(symlink(victim.c_str(), bare.logPath().c_str()), 0) << std::strerror(errno);

    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, bare);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit();
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0);

    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me\n");
    const std::filesystem::path folder = std::filesystem::path(bare.logPath()).parent_path();
    std::vector<std::string> logs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Orrelind-", 0) == 0) logs.push_back(entry.path().string());
    }
    ASSERT_EQ(logs.size(), 1u);
    std::ifstream in(logs[0]);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("[WARNING] Logging: can't create the log file " + bare.logPath()),
              std::string::npos)
        << log;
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
