// A found thing is still on its way to the task bar when the player leaves
// the attic or closes the game: the scene goes, or the game ends, in good
// order, and the thing comes back found, its icon shown on the bar.
#include "tests/testgame/EndedRun.h"
#include "tests/testgame/HiddenObjectSceneTest.h"

#include <string>

namespace {

using attic::click;

// Where the rug's icon lies on the bar: a marker, shown once the rug has
// landed there.
constexpr int kRugIconX = 100, kRugIconY = 500;

// The attic with a task: roll up the rug, which then flies to its icon on
// the bar (0.9 s), and tip the vase.
class AtticWithATask : public attic::GameCopy {
public:
    AtticWithATask()
    {
        replace("data/scenes/attic/states.xml", "<TaskBar/>",
                R"(<TaskBar>
    <Task id="tidy" textId="HINTS.FIRST" type="PlaceObjectOnMatchingContour">
      <Object name="rug" state="rolled"/>
      <Object name="vase" state="tipped"/>
    </Task>
  </TaskBar>)");
        replace("data/scenes/attic/states.xml", R"(<State name="rolled" passive="0"/>)",
                R"(<State name="rolled" passive="0" placement="taskbar"/>)");
        replace("data/scenes/attic/init_Attic.xml", "</Scene>",
                R"(  <Node name="Task0~ContourIcon~rug" x="100" y="500"/>
  <Sprite name="Task0~ObjectIcon~rug" resource="MARKER" x="100" y="500"/>
</Scene>)");
    }
};

void newPlayer(const testsupport::GameHarness& harness)
{
    testgame::givePlayer(harness, "");
}

// Opens the attic and rolls up the rug, whose flight then begins.
std::string rollUpTheRug(testsupport::GameHarness& harness)
{
    HiddenObjectScene* scene = attic::open(harness);
    if (!scene) return "the attic did not come";
    click(harness, attic::kRugX, attic::kRugY);
    HiddenObject* rug = scene->getHiddenObject("rug");
    if (!rug || !rug->getWaitLock()) return "the rug does not fly to the bar";
    return std::string();
}

// The next start, with what the run that ended left: the rug is found and
// its icon shows on the bar.
void expectTheRugOnTheBar(const AtticWithATask& game, const testgame::LeftProfiles& left)
{
    testsupport::GameHarness harness(game.folder());
    left.carryInto(harness);
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    HiddenObject* rug = scene->getHiddenObject("rug");
    ASSERT_NE(rug, nullptr);
    EXPECT_EQ(rug->getCurrentStateName(), "rolled");
    harness.moveMouse(attic::kBareX, attic::kBareY);
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(kRugIconX, kRugIconY), attic::kMarkerColour));
    harness.finish();
}

TEST(HiddenObjectFlightCutShortTest, LeavingTheAtticWhileTheRugFliesKeepsItOnTheBar)
{
    const AtticWithATask game;
    const testgame::LeftProfiles left = testgame::runThatEnds(
        game.folder(), newPlayer,
        [](testsupport::GameHarness& harness) {
            const std::string failure = rollUpTheRug(harness);
            if (!failure.empty()) return failure;
            // The attic fades out in 0.2 s and goes while the rug still
            // flies.
            harness.callLua("showScene", "Arrival");
            if (!harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150))
                return std::string("the arrival did not come");
            if (harness.game().getSceneManager()->getScene("Attic"))
                return std::string("the attic was not let go");
            return std::string();
        },
        testgame::RunEnd::Quit);
    ASSERT_EQ(left.failure, "");
    expectTheRugOnTheBar(game, left);
}

TEST(HiddenObjectFlightCutShortTest, ClosingTheGameWhileTheRugFliesKeepsItOnTheBar)
{
    const AtticWithATask game;
    const testgame::LeftProfiles left = testgame::runThatEnds(
        game.folder(), newPlayer,
        [](testsupport::GameHarness& harness) {
            const std::string failure = rollUpTheRug(harness);
            harness.stepSeconds(0.2f);
            return failure;
        },
        testgame::RunEnd::Quit);
    ASSERT_EQ(left.failure, "");
    expectTheRugOnTheBar(game, left);
}

}  // namespace
