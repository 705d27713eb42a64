// Game buttons of a scene file in the running game: the pointer and clicks
// reach them through the event pump, the scene turns their events into its
// script's calls, and their sensors draw nothing.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

#include <string>

namespace {

TEST(ButtonClickTest, ButtonsOfASceneClickHighlightAndSelect)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();
    ASSERT_TRUE(harness.callLua("showScene", "Buttons"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::comingLine("Buttons"), 200)) << harness.log();
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    ASSERT_NE(scene, nullptr);
    XButton* ring = scene->getButtonByName("Ring");
    XButton* lamp = scene->getButtonByName("Lamp");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(lamp, nullptr);

    // Inside the sensor, away from the label, the backdrop shows.
    const testsupport::GamePicture before = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(before.at(250, 150), testgame::kArrivalColour));

    harness.moveMouse(250, 150);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring: mouse in"));
    EXPECT_EQ(ring->getCurrentText(), ring->getText(XButton::NORMAL_HIGHLIGHTED));
    // The game's cursor covers the pointer's corner.
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(200, 140), testgame::kArrivalColour));

    harness.pressMouse(1, 250, 150);
    harness.step();
    EXPECT_EQ(ring->getCurrentText(), ring->getText(XButton::NORMAL_PRESSED));
    EXPECT_FALSE(harness.logHas("button Ring clicked")) << "the click ends when the button is let go";
    harness.releaseMouse(1, 250, 150);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring clicked"));
    EXPECT_EQ(ring->getCurrentText(), ring->getText(XButton::NORMAL_HIGHLIGHTED));

    harness.moveMouse(150, 320);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring: mouse out"));
    EXPECT_TRUE(harness.logHas("button Lamp: mouse in"));
    EXPECT_EQ(ring->getCurrentText(), ring->getText(XButton::NORMAL));

    harness.pressMouse(1, 150, 320);
    harness.releaseMouse(1, 150, 320);
    harness.step();
    EXPECT_TRUE(lamp->isSelected());
    EXPECT_EQ(lamp->getCurrentText(), lamp->getText(XButton::SELECTED_HIGHLIGHTED));
    harness.pressMouse(1, 150, 320);
    harness.releaseMouse(1, 150, 320);
    harness.step();
    EXPECT_FALSE(lamp->isSelected());
    EXPECT_EQ(lamp->getCurrentText(), lamp->getText(XButton::NORMAL_HIGHLIGHTED));

    harness.finish();
}

}  // namespace
