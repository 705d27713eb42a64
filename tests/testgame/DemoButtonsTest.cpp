// The demo's story scenes in the running game, reached through the start
// menu: the title from the text table, and the music sign that lights up
// under the pointer, sinks when pressed and turns the music off and on by a
// click.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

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

std::string signAction(XButton* button)
{
    KrSprite* sprite = findFirstSprite(button->getIcon());
    return sprite && sprite->GetAction() ? sprite->GetAction()->Name() : "none";
}

TEST(DemoButtonsTest, TheMusicSignOfTheLakeHighlightsSinksAndTogglesTheMusic)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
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
