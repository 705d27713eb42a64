// Game time is what the game's animations follow: at the fixed step of the
// test the arrival's marker slides 100 pixels a second, from the start of
// the scene's fade-in, and stops 200 pixels on.
#include "tests/testgame/HiddenObjectSceneTest.h"
#include "tests/testgame/TestGame.h"

#include <string>

namespace {

constexpr int kMarkerRow = 300;
constexpr int kMarkerStart = 190;  // its left edge before it slides

// The left edge of the yellow marker on its row; -1 when it is not there.
int markerLeft(const testsupport::GamePicture& picture)
{
    for (int x = 0; x < picture.width(); ++x) {
        const testsupport::Rgb c = picture.at(x, kMarkerRow);
        if (c.r > 200 && c.g > 180 && c.b < 60) return x;
    }
    return -1;
}

TEST(GameTimeTest, AnAnimationRunsAtGameTime)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showScene", "Arrival"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150)) << harness.log();

    // The fade-in took a second of the slide, and the scene tells its script
    // a few frames after it has ended.
    const int onScreen = markerLeft(harness.drawPicture());
    EXPECT_GE(onScreen, kMarkerStart + 100);
    EXPECT_LE(onScreen, kMarkerStart + 120);

    // Half a second later (the picture is the 25th frame on), 50 pixels on.
    harness.step(24);
    EXPECT_NEAR(markerLeft(harness.drawPicture()), onScreen + 50, 1);

    // Once its two seconds are over the marker stays where the slide ends.
    harness.stepSeconds(1.0f);
    EXPECT_NEAR(markerLeft(harness.drawPicture()), kMarkerStart + 200, 1);
    harness.stepSeconds(1.0f);
    EXPECT_NEAR(markerLeft(harness.drawPicture()), kMarkerStart + 200, 1);
}

// A "Max FPS" of no frames, or fewer, has no meaning: the game runs at its
// default 25 frames a second, not at one, and says so. The slide then moves
// 4 pixels a frame.
TEST(GameTimeTest, AFrameRateOfNoneOrFewerRunsAtTheDefault)
{
    for (const char* rate : {"0", "-5"}) {
        SCOPED_TRACE(rate);
        const attic::GameCopy game;
        game.replace("data/config.ini", "Max FPS=50", std::string("Max FPS=") + rate);
        testsupport::GameHarness harness(game.folder());
        ASSERT_TRUE(harness.start());
        EXPECT_EQ(harness.frameMs(), 40u);
        EXPECT_TRUE(harness.logHas(std::string("[WARNING] Config: <Max FPS> = ") + rate +
                                   " is no frame rate, using 25"))
            << harness.log();

        ASSERT_TRUE(harness.callLua("showScene", "Arrival"));
        ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150))
            << harness.log();
        const int onScreen = markerLeft(harness.drawPicture());
        EXPECT_NEAR(markerLeft(harness.drawPicture()), onScreen + 4, 1);
        harness.finish();
    }
}

}  // namespace
