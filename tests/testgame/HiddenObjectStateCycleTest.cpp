// A states.xml whose two states change to each other on entry: a click on
// the object sets them going, the game stops them, says so in one line
// naming the object, and plays on.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include <sstream>

namespace {

using attic::click;

// The lines of the game's log that tell of stopped state changes.
std::vector<std::string> stoppedLines(const testsupport::GameHarness& harness)
{
    std::vector<std::string> lines;
    std::istringstream log(harness.log());
    for (std::string line; std::getline(log, line);) {
        if (line.find("state changes of one event stopped") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// The attic with its lamp only; once lit it flickers between two states
// that ask for each other, both showing the lit lamp's marker.
const char* const kCyclingStates = R"(<HiddenObjectScene vaultId="trip.dat">
  <TaskBar/>
  <HiddenObject name="lamp">
    <States>
      <State name="off" onclickState="on"/>
      <State name="on"><EnterActions><Action type="changeState" stateName="flicker"/></EnterActions></State>
      <State name="flicker" useSpriteFromState="on">
        <EnterActions><Action type="changeState" stateName="on"/></EnterActions>
      </State>
    </States>
  </HiddenObject>
</HiddenObjectScene>
)";

TEST(HiddenObjectStateCycleTest, TwoStatesThatAskForEachOtherAreStoppedAndThePlayGoesOn)
{
    const attic::GameCopy game;
    game.write("data/scenes/attic/states.xml", kCyclingStates);
    testsupport::GameHarness harness(game.folder());
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();

    click(harness, attic::kLampX, attic::kLampY);
    harness.stepSeconds(1.0f);
    ASSERT_TRUE(harness.isAlive());
    const std::vector<std::string> stopped = stoppedLines(harness);
    ASSERT_EQ(stopped.size(), 1u) << harness.log();
    EXPECT_NE(stopped.front().find("<lamp>"), std::string::npos) << stopped.front();
    HiddenObject* lamp = scene->getHiddenObject("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->isStateSwitchFinished());
    EXPECT_NE(lamp->getCurrentStateName(), "off");

    harness.moveMouse(attic::kBareX, attic::kBareY);
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(attic::kLampX, attic::kLampY), attic::kMarkerColour));

    // The game answers the next click and goes on to the next scene.
    click(harness, attic::kBareX, attic::kBareY);
    EXPECT_EQ(scene->getFalseClicks().size(), 1u);
    ASSERT_TRUE(harness.callLua("showScene", "Arrival"));
    EXPECT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150)) << harness.log();
    EXPECT_EQ(stoppedLines(harness).size(), 1u);
    harness.finish();
}

}  // namespace
