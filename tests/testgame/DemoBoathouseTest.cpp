// The demo's boathouse, a hidden-object scene, played with the mouse: the
// lantern lights up under the pointer, the key flies into the inventory and
// opens the chest, which brings out the chart, taken by its own pixels; the
// hint twinkles over something to take; the profile keeps it all.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/SceneManager.h"

#include <string>

namespace {

void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.pressMouse(1, x, y);
    harness.releaseMouse(1, x, y);
    harness.step();
}

std::string stateOf(HiddenObjectScene* scene, const std::string& name)
{
    HiddenObject* object = scene->getHiddenObject(name);
    return object ? object->getCurrentStateName() : "absent";
}

TEST(DemoBoathouseTest, TheKeyFromTheInventoryOpensTheChestAndTheChartIsTakenByItsPixels)
{
    testsupport::GameHarness harness(DEMO_DIR);
    testgame::givePlayer(harness,
                         "    <State name=\"Stories\" currentStory=\"1\">\n"
                         "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
                         "        <Evening action=\"showBoathouse\" nextAction=\"showLake\" diffLevel=\"0\""
                         " tutorialLevel=\"1\" />\n"
                         "    </State>\n");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(harness.stepUntilLogged("Scene::startComing - scene <Boathouse>", 5000)) << harness.log();
    harness.step();
    auto* scene = dynamic_cast<HiddenObjectScene*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(scene, nullptr) << harness.log();
    EXPECT_TRUE(harness.logHas("scene Boathouse: first visit"));
    EXPECT_EQ(scene->getObjects().size(), 10u);

    harness.moveMouse(76, 144);
    harness.step();
    EXPECT_EQ(stateOf(scene, "lantern"), "lit");
    harness.moveMouse(150, 250);
    harness.step();
    EXPECT_EQ(stateOf(scene, "lantern"), "dark");

    click(harness, 520, 258);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(stateOf(scene, "key"), "taken");
    EXPECT_EQ(scene->getInventory()->getItemInSlot(0), scene->getHiddenObject("key"));
    click(harness, 692, 552);
    EXPECT_EQ(scene->getInventory()->getActiveItem(), scene->getHiddenObject("key"));
    click(harness, 378, 420);
    harness.step(5);
    EXPECT_EQ(stateOf(scene, "chest"), "open");
    EXPECT_EQ(stateOf(scene, "key"), "used");
    EXPECT_EQ(stateOf(scene, "chart"), "lying");
    EXPECT_EQ(scene->getInventory()->getItemsQuantity(), 0);

    // The chart lies over the open chest: a press on its torn-off corner
    // reaches the chest, one on its paper the chart.
    click(harness, 351, 331);
    EXPECT_EQ(stateOf(scene, "chart"), "lying");
    click(harness, 378, 350);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(stateOf(scene, "chart"), "found");

    KrImNode* hintEffect = scene->getNodeByName("hintEffect");
    ASSERT_NE(hintEffect, nullptr);
    click(harness, 700, 36);
    EXPECT_TRUE(harness.logHas("Object to Hint: name = <")) << harness.log();

    harness.step();
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<HiddenObject name=\"chest\" currentStateIndex=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<HiddenObject name=\"chart\" currentStateIndex=\"2\""), std::string::npos) << saved;
    harness.finish();
}

}  // namespace
