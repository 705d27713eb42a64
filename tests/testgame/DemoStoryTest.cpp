// The demo's story as a player leads it: the lake and the night stay on
// screen, their signs at hand, until the player takes the "Go on" sign; the
// round ends at dawn, whose sign leads through the start menu, and "Play"
// begins the next round at the lake.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "scenes/SceneManager.h"

#include <ostream>
#include <string>

namespace {

using testsupport::Rgb;

using demostart::isDuskSkyInFullLight;
using demostart::isMoonlit;
using demostart::isWood;

struct WaitingScene {
    const char* scene;
    const char* action;
    const char* saved;
    // A point of the scene's own picture and what it shows there.
    int x;
    int y;
    bool (*shows)(const Rgb&);
    const char* next;
};

void PrintTo(const WaitingScene& scene, std::ostream* out)
{
    *out << scene.scene;
}

class DemoWaitingSceneTest : public ::testing::TestWithParam<WaitingScene> {};

TEST_P(DemoWaitingSceneTest, TheSceneWaitsWithItsSignsAtHandUntilThePlayerGoesOn)
{
    const WaitingScene& waiting = GetParam();
    testsupport::GameHarness harness(DEMO_DIR);
    demostart::givePlayerAt(harness, waiting.action, waiting.saved);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, waiting.scene));

    // Much longer than a player needs to look round.
    harness.stepSeconds(12.0f);
    EXPECT_FALSE(harness.logHas(testgame::leavingLine(waiting.scene))) << harness.log();
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(waiting.shows(picture.at(waiting.x, waiting.y))) << "the scene is still on screen";
    EXPECT_TRUE(isWood(picture.at(demostart::kGoOnX + 68, demostart::kGoOnY + 12)))
        << "the sign is drawn";

    demostart::click(harness, 40, 550);
    EXPECT_TRUE(harness.logHas("music off")) << "the music sign still works";

    demostart::click(harness, demostart::kGoOnX, demostart::kGoOnY);
    EXPECT_TRUE(harness.stepUntilLogged(testgame::leavingLine(waiting.scene), 10)) << harness.log();
    EXPECT_TRUE(demostart::waitForScene(harness, waiting.next));
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, DemoWaitingSceneTest,
    ::testing::Values(
        WaitingScene{"Lake", "showLake", "", 400, 200, isDuskSkyInFullLight, "Nightfall"},
        // The talk on the jetty was had on an earlier visit.
        WaitingScene{
            "Night", "showNight",
            "    <State name=\"Night\">\n"
            "        <Scene startDialogShown=\"1\" finishDialogShown=\"0\" sceneTime=\"3\" />\n"
            "    </State>\n",
            600, 118, isMoonlit, "Boathouse"}),
    [](const auto& info) { return std::string(info.param.scene); });

// A point of the panel of the dawn's closing words, left of the words
// themselves.
constexpr int kWordsX = 180, kWordsY = 120;

// The dawn after the laboratory ends the round: its sign leads to the start
// menu, and "Play" there begins the next round at the lake. The profile
// keeps the next round's start, so a restart at the menu begins it too.
TEST(DemoStoryTest, TheDawnEndsTheRoundAndPlayBeginsTheNextAtTheLake)
{
    testsupport::GameHarness harness(DEMO_DIR);
    demostart::givePlayerAt(harness, "showEnding");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, "Ending"));
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(isWood(picture.at(demostart::kToMenuX + 68, demostart::kToMenuY + 12)))
        << "the sign is drawn";
    const Rgb panel = picture.at(kWordsX, kWordsY);
    EXPECT_TRUE(panel.r < 80 && panel.b > panel.r)
        << "the closing words' dark panel is drawn over the sky";

    demostart::click(harness, demostart::kToMenuX, demostart::kToMenuY);
    ASSERT_TRUE(demostart::waitForScene(harness, "StartMenu"));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    const std::size_t evening = saved.find("<Evening ");
    ASSERT_NE(evening, std::string::npos) << saved;
    const std::string story = saved.substr(evening, saved.find("/>", evening) - evening);
    EXPECT_NE(story.find("\"showLake\""), std::string::npos) << story;
    EXPECT_EQ(story.find("showEnding"), std::string::npos) << story;

    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    EXPECT_TRUE(demostart::waitForScene(harness, "Lake"));
    EXPECT_TRUE(harness.logHas("story: Evening resumes with showLake")) << harness.log();
    harness.finish();
}

}  // namespace
