// A demo puzzle solved in the real program: the lake's Puzzles sign opens
// the chart, and strokes of the mouse across its fog bring the chart up
// until the scene hears that the puzzle is solved.
#include <chrono>
#include <string>

#include "tests/e2e/RunningGameTest.h"

namespace {

class DemoPuzzleTest : public RunningGameTest {
protected:
    // A left-button drag from (x0, y) to (x1, y) and back, in steps of 8
    // pixels. The moves reach the program in order; the fog is painted along
    // the line between each two it sees, so one it drops while busy changes
    // nothing.
    void stroke(testsupport::WindowId window, int x0, int x1, int y) {
        x11_.movePointer(window, x0, y);
        x11_.button(window, x0, y, true);
        for (int x = x0; x <= x1; x += 8) {
            x11_.movePointer(window, x, y);
        }
        for (int x = x1; x >= x0; x -= 8) {
            x11_.movePointer(window, x, y);
        }
        x11_.button(window, x0, y, false);
    }
};

TEST_F(DemoPuzzleTest, PaintingAwayTheFogSolvesTheChart) {
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(playAsNewPlayer(window)) << demo_.readLog();
    ASSERT_TRUE(logShows("scene Lake on screen")) << demo_.readLog();

    // The sign takes a click once the pointer is over it.
    ASSERT_TRUE(x11_.movePointer(window, 485, 560));
    ASSERT_TRUE(x11_.click(window, 485, 560));
    ASSERT_TRUE(logShows("Scene::startComing - scene <Chart>")) << demo_.readLog();
    // The chart (320 x 220 at (240, 190)) is painted row by row until it
    // shows; the brush is solid 22 across. A game that drops moves while it
    // is busy gets the whole chart painted again, once a second at most: as
    // fast as the test can send them, the strokes would pile up faster than
    // a busy game takes them, and its work on the wait would grow with the
    // machine's load.
    const auto shown = [&] {
        return demo_.readLog().find("puzzle Chart: Solved") != std::string::npos;
    };
    const bool solved = gameGetsThere([&] {
        if (shown()) return true;
        for (int y = 190; y <= 410; y += 16) {
            stroke(window, 240, 560, y);
        }
        // Not a bound: strokes the game dropped are sent again.
        return testsupport::waitUntil(shown, std::chrono::seconds(1),
                                      testsupport::kShortPollInterval);
    });
    EXPECT_TRUE(solved) << demo_.readLog();
    EXPECT_TRUE(logShows("Scene::startComing - scene <Lantern>")) << demo_.readLog();

    EXPECT_TRUE(x11_.sendDeleteWindow(window));
    const auto exitCode = game.waitForExit();
    ASSERT_TRUE(exitCode.has_value()) << demo_.readLog();
    EXPECT_EQ(*exitCode, 0);
    EXPECT_EQ(demo_.readLog().find("[ERROR]"), std::string::npos) << demo_.readLog();
}

}  // namespace
