// Closing the window ends the game at the next pump; the shut-down saves
// the scene the player was in.
#include "tests/testgame/TestGame.h"

#include <string>

namespace {

TEST(GameQuitTest, ClosingTheWindowEndsTheGameAndSavesTheScene)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 100)) << harness.log();
    EXPECT_EQ(harness.readSavedFile("profiles/profile0.xml").find("<State name=\"Departure\""), std::string::npos);

    harness.closeWindow();
    harness.step(1);
    EXPECT_FALSE(harness.isAlive());
    EXPECT_TRUE(harness.logHas("[DEBUG] alive = false")) << harness.log();

    harness.finish();
    const std::string log = harness.log();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<State name=\"Departure\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("<Trip action=\"showDeparture\" nextAction=\"showArrival\""), std::string::npos)
        << profile;
}

}  // namespace
