// Game buttons of a scene file in the running game: the pointer and clicks
// reach them through the event pump, the scene turns their events into its
// script's calls, and their sensors draw nothing. A hidden button is out of
// the player's reach, by the pointer and by its key; so is one made
// untraceable under the pointer.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

#include <string>

namespace {

// The test game gone from the arrival to its scene of buttons.
class ButtonClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testgame::givePlayerAtTheArrival(harness);
        ASSERT_TRUE(harness.start());
        ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100))
            << harness.log();
        ASSERT_TRUE(harness.callLua("showScene", "Buttons"));
        ASSERT_TRUE(harness.stepUntilLogged(testgame::comingLine("Buttons"), 200)) << harness.log();
        Scene* scene = harness.game().getSceneManager()->getActiveScene();
        ASSERT_NE(scene, nullptr);
        ring = scene->getButtonByName("Ring");
        lamp = scene->getButtonByName("Lamp");
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(lamp, nullptr);
    }

    testsupport::GameHarness harness{TESTGAME_DIR};
    XButton* ring = nullptr;
    XButton* lamp = nullptr;
};

TEST_F(ButtonClickTest, ButtonsOfASceneClickHighlightAndSelect)
{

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

// Pixels of the Ring's label (its top left 60 x 20) in its highlight colour,
// yellow.
int yellowLabelPixels(const testsupport::GamePicture& picture)
{
    int count = 0;
    for (int y = 100; y < 120; ++y) {
        for (int x = 100; x < 160; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            count += c.r > 200 && c.g > 200 && c.b < 60 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ButtonClickTest, AHiddenButtonIsNeitherHighlightedNorPressed)
{
    ring->SetVisible(false, KR_ALL_WINDOWS);

    // Over the hidden button and a click on it: no mouse-in (nor its sound),
    // no press.
    harness.moveMouse(250, 150);
    harness.step();
    harness.pressMouse(1, 250, 150);
    harness.step();
    harness.releaseMouse(1, 250, 150);
    harness.step();
    EXPECT_FALSE(harness.logHas("button Ring: mouse in"));
    EXPECT_FALSE(harness.logHas("button Ring clicked"));
    EXPECT_FALSE(ring->isMouseOver());

    // Shown again under the pointer, it is highlighted at once, where the
    // player sees it.
    ring->SetVisible(true, KR_ALL_WINDOWS);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring: mouse in"));
    EXPECT_GT(yellowLabelPixels(harness.drawPicture()), 20);

    harness.finish();
}

// Pixels of the Ring's label in its pressed colour, red.
int redLabelPixels(const testsupport::GamePicture& picture)
{
    int count = 0;
    for (int y = 100; y < 120; ++y) {
        for (int x = 100; x < 160; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            count += c.r > 200 && c.g < 60 && c.b < 60 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ButtonClickTest, AButtonMadeUntraceableUnderThePointerTakesNoClick)
{
    harness.moveMouse(250, 150);
    harness.step();
    ASSERT_TRUE(harness.logHas("button Ring: mouse in"));
    ASSERT_GT(yellowLabelPixels(harness.drawPicture()), 20);

    // As a scene takes a button out of reach: the pointer stays where it is.
    ring->SetTraceable(false, KR_ALL_WINDOWS);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring: mouse out"));
    EXPECT_EQ(yellowLabelPixels(harness.drawPicture()), 0) << "no longer highlighted";

    harness.pressMouse(1, 250, 150);
    harness.step();
    EXPECT_EQ(redLabelPixels(harness.drawPicture()), 0) << "not pressed";
    harness.releaseMouse(1, 250, 150);
    harness.step();
    EXPECT_FALSE(harness.logHas("button Ring clicked"));

    // Back in reach, the next move over it highlights it again.
    ring->SetTraceable(true, KR_ALL_WINDOWS);
    harness.moveMouse(251, 150);
    harness.step();
    EXPECT_GT(yellowLabelPixels(harness.drawPicture()), 20);

    harness.finish();
}

TEST_F(ButtonClickTest, AHiddenButtonsKeyDoesNotPressIt)
{
    ring->setAccelerator(XButton::F1);
    ring->SetVisible(false, KR_ALL_WINDOWS);
    harness.pressKey(SDLK_F1, 0);
    harness.step();
    harness.releaseKey(SDLK_F1);
    harness.step();
    EXPECT_FALSE(harness.logHas("button Ring clicked"));

    // Shown, the same key presses it.
    ring->SetVisible(true, KR_ALL_WINDOWS);
    harness.pressKey(SDLK_F1, 0);
    harness.step();
    harness.releaseKey(SDLK_F1);
    harness.step();
    EXPECT_TRUE(harness.logHas("button Ring clicked"));

    harness.finish();
}

}  // namespace
