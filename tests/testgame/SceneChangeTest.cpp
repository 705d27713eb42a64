// The trip as a player meets it: the departure comes on screen with its
// picture, hands the story on to the arrival once it is solved, and the
// story's place is kept in the player's profile.
#include "tests/testgame/TestGame.h"

#include <string>

namespace {

using testgame::comingLine;
using testgame::isColour;
using testgame::leavingLine;
using testgame::onScreenLine;

constexpr int kMiddleX = 400, kMiddleY = 200;

TEST(SceneChangeTest, ANewGameBeginsAtTheDepartureAndHandsOnToTheArrivalSavingItsPlace)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());

    ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Departure"), 100)) << harness.log();
    EXPECT_TRUE(harness.logHas("story: Trip resumes with showDeparture")) << harness.log();
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), testgame::kDepartureColour));
    std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showDeparture\" nextAction=\"showArrival\""), std::string::npos)
        << profile;

    // Solved a second after it came on screen, the departure hands on half a
    // second later: game time, at the game's fixed step.
    const Uint32 onScreen = harness.clockMs();
    ASSERT_TRUE(harness.stepUntilLogged(leavingLine("Departure"), 150)) << harness.log();
    EXPECT_NEAR(static_cast<double>(harness.clockMs() - onScreen), 1500.0, 3.0 * harness.frameMs());

    ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Arrival"), 150)) << harness.log();
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), testgame::kArrivalColour));
    profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""), std::string::npos)
        << profile;

    harness.finish();
    const std::string log = harness.log();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    EXPECT_NE(log.find("scene Departure: first visit"), std::string::npos) << log;
    EXPECT_NE(log.find("scene Arrival: first visit"), std::string::npos) << log;
    const std::size_t departureLeaves = log.find(leavingLine("Departure"));
    EXPECT_LT(log.find(onScreenLine("Departure")), departureLeaves) << log;
    EXPECT_LT(departureLeaves, log.find(comingLine("Arrival"))) << log;

    profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<State name=\"Stories\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("<State name=\"Departure\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""), std::string::npos)
        << profile;
}

TEST(SceneChangeTest, APlayerWhoLeftAtTheArrivalComesBackToIt)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());

    ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Arrival"), 100)) << harness.log();
    EXPECT_TRUE(harness.logHas("story: Trip resumes with showArrival")) << harness.log();
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), testgame::kArrivalColour));

    harness.finish();
    const std::string log = harness.log();
    EXPECT_NE(log.find("scene Arrival: visited before, its state restored"), std::string::npos) << log;
    EXPECT_EQ(log.find(comingLine("Departure")), std::string::npos) << log;
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""), std::string::npos)
        << profile;
}

}  // namespace
