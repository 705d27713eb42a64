#include <algorithm>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/RunningGameTest.h"

namespace {

// The ways a player (or the system) ends the game.
enum class QuitBy { CloseButton, AltF4, Sigterm };

std::string nameOf(QuitBy way) {
    switch (way) {
    case QuitBy::CloseButton:
        return "CloseButton";
    case QuitBy::AltF4:
        return "AltF4";
    case QuitBy::Sigterm:
        return "Sigterm";
    }
    return "Unknown";
}

void PrintTo(QuitBy way, std::ostream* out) {
    *out << nameOf(way);
}

class QuitTest : public RunningGameTest, public ::testing::WithParamInterface<QuitBy> {
protected:
    bool quit(testsupport::ProgramProcess& game, testsupport::WindowId window) {
        switch (GetParam()) {
        case QuitBy::CloseButton:
            return x11_.sendDeleteWindow(window);
        case QuitBy::AltF4:
            return x11_.sendAltF4(window, [&game] { game.waitForExit(); });
        case QuitBy::Sigterm:
            return game.signal(SIGTERM);
        }
        return false;
    }
};

TEST_P(QuitTest, WindowedGameEndsWithExitCodeZeroAfterLoggingTheQuit) {
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(x11_.windowSize(window, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    ASSERT_TRUE(quit(game, window));
    const std::optional<int> exitCode = game.waitForExit();
    const std::string log = demo_.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;

    // Every way out runs through Game::quit, which logs before the loop ends.
    const std::vector<std::string> lines = linesOf(log);
    const std::optional<std::size_t> quitLine = lineIndex(lines, kQuitLine);
    const std::optional<std::size_t> shutDownLine = lineIndex(lines, kShutDownLine);
    ASSERT_TRUE(quitLine.has_value()) << log;
    ASSERT_TRUE(shutDownLine.has_value()) << log;
    EXPECT_LT(*quitLine, *shutDownLine) << log;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kShutDownLine), 1) << log;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, QuitTest,
                         ::testing::Values(QuitBy::CloseButton, QuitBy::AltF4, QuitBy::Sigterm),
                         [](const ::testing::TestParamInfo<QuitBy>& info) {
                             return nameOf(info.param);
                         });

}  // namespace
