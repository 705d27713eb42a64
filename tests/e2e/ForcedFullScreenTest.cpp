#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunningGameTest.h"

namespace {

using ForcedFullScreenTest = RunningGameTest;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test screen is 1024x768: a game configured that large cannot be shown
// in a window, so this run goes full screen, but the player's own choice of
// windowed mode stays in the settings for a larger screen.
TEST_F(ForcedFullScreenTest, ForcesFullScreenForThisRunWithoutOverwritingThePlayersChoice) {
    const std::string game = folder_.makeFolder("game");
    std::filesystem::create_directories(game + "/data");
    std::ofstream(game + "/data/config.ini") << "[Config]\nWriteLogs=true\nUseOpenGL=true\n"
                                                "Screen X=1024\nScreen Y=768\n";
    const std::string settingsFolder = folder_.path() + "/data/Velto Productions/Orrelind";
    std::filesystem::create_directories(settingsFolder);
    const std::string settings = settingsFolder + "/settings.ini";
    std::ofstream(settings) << "[Config]\nFullScreen=false\n";

    testsupport::ProgramRun run(folder_.path(), game, display_.name());
    testsupport::ProgramProcess process;
    const testsupport::WindowId window = startGame(process, run);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = process.waitForExit();
    const std::string log = run.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;

    EXPECT_NE(log.find("full screen is forced"), std::string::npos) << log;
    EXPECT_NE(log.find("xFullscreen success."), std::string::npos) << log;
    const std::string saved = readFile(settings);
    EXPECT_NE(saved.find("FullScreen=false"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("FullScreen=true"), std::string::npos) << saved;
}

}  // namespace
