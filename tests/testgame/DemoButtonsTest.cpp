// The demo's story scenes in the running game, reached through the start
// menu: the title from the text table, and the music sign that lights up
// under the pointer, sinks when pressed and turns the music off and on by a
// click.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrAction.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

#include <string>

namespace {

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400;
constexpr int kPlayY = 280;

std::string signAction(XButton* button)
{
    KrSprite* sprite = findFirstSprite(button->getIcon());
    return sprite && sprite->GetAction() ? sprite->GetAction()->Name() : "none";
}

TEST(DemoButtonsTest, TheMusicSignOfTheLakeHighlightsSinksAndTogglesTheMusic)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    // The splash plays first, then the start menu asks a new player's name,
    // and "Play" starts the story.
    SceneManager* scenes = harness.game().getSceneManager();
    const auto settledOn = [scenes](const std::string& name) {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == name && !scenes->isChangeRunning();
    };
    ASSERT_TRUE(harness.stepUntil([&] { return settledOn("InputWindow"); }, 3000)) << harness.log();
    harness.typeText("Ada");
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    ASSERT_TRUE(harness.stepUntil([&] { return settledOn("StartMenu"); }, 200)) << harness.log();
    harness.pressMouse(1, kPlayX, kPlayY);
    harness.step();
    harness.releaseMouse(1, kPlayX, kPlayY);
    // The lake's vaults load on the loader thread in real time, however fast
    // the frames go.
    ASSERT_TRUE(harness.stepUntilLogged("scene Lake on screen", 5000)) << harness.log();
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    ASSERT_NE(scene, nullptr);
    KrTextBox* title = scene->getTextBoxByName("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLineText(0), "The lake at dusk");
    XButton* music = scene->getButtonByName("Panel:Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(signAction(music), "NORMAL");
    ASSERT_NE(music->getText(XButton::NORMAL), nullptr);
    EXPECT_EQ(music->getText(XButton::NORMAL)->GetLineText(0), "Music");

    // The sign's lower right corner, away from the pointer.
    const testsupport::Rgb wood = harness.drawPicture().at(165, 575);
    EXPECT_GT(wood.r, wood.b + 40) << "the wooden sign is drawn";
    KrImNode* tip = scene->getNodeByName("MusicTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsVisible(0)) << "the sign's tooltip waits for the pointer";

    harness.moveMouse(40, 550);
    harness.step();
    EXPECT_EQ(signAction(music), "NORMAL_HIGHLIGHTED");
    const testsupport::Rgb lit = harness.drawPicture().at(165, 575);
    EXPECT_GT(lit.r, wood.r) << "the sign lights up under the pointer";
    EXPECT_TRUE(tip->IsVisible(0)) << "its tooltip shows";

    harness.pressMouse(1, 40, 550);
    harness.step();
    EXPECT_EQ(signAction(music), "NORMAL_PRESSED");
    harness.releaseMouse(1, 40, 550);
    harness.step();
    EXPECT_TRUE(harness.logHas("music off"));
    EXPECT_EQ(signAction(music), "NORMAL_HIGHLIGHTED");

    harness.pressMouse(1, 40, 550);
    harness.releaseMouse(1, 40, 550);
    harness.step();
    EXPECT_TRUE(harness.logHas("music on"));

    harness.moveMouse(400, 300);
    harness.step();
    EXPECT_EQ(signAction(music), "NORMAL");
    EXPECT_FALSE(tip->IsVisible(0)) << "the tooltip goes with the pointer";
    harness.finish();
}

}  // namespace
