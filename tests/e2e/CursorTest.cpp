#include <optional>
#include <string>

#include "tests/e2e/RunningGameTest.h"
#include "tests/support/Waits.h"

namespace {

using CursorTest = RunningGameTest;

// The demo's cursor is a white arrow with its tip on the pointer; the
// backdrop under it is never white.
bool isWhite(unsigned long rgb) {
    return ((rgb >> 16) & 0xff) > 230 && ((rgb >> 8) & 0xff) > 230 && (rgb & 0xff) > 230;
}

TEST_F(CursorTest, DemoDrawsItsBackdropAndTheSpriteCursorFollowsTheMouse) {
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);

    // The arrow's body lies a few pixels right of and below its tip.
    const auto arrowAt = [&](int x, int y) {
        unsigned long rgb = 0;
        return x11_.windowPixel(window, x + 3, y + 10, rgb) && isWhite(rgb);
    };
    ASSERT_TRUE(x11_.movePointer(window, 400, 300));
    EXPECT_TRUE(testsupport::waitUntil([&] { return arrowAt(400, 300); },
                                       testsupport::kGenerousWait));
    ASSERT_TRUE(x11_.movePointer(window, 200, 450));
    EXPECT_TRUE(testsupport::waitUntil([&] { return arrowAt(200, 450) && !arrowAt(400, 300); },
                                       testsupport::kGenerousWait));

    unsigned long sky = 0;
    ASSERT_TRUE(x11_.windowPixel(window, 700, 20, sky));
    EXPECT_GT(sky & 0xff, (sky >> 16) & 0xff) << "the top of the backdrop is a blue sky";

    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit(testsupport::kGenerousWait);
    const std::string log = demo_.readLog();
    ASSERT_TRUE(exitCode.has_value()) << log;
    EXPECT_EQ(*exitCode, 0) << log;
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
}

}  // namespace
