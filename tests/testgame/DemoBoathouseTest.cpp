// The demo's boathouse, a hidden-object scene, played with the mouse: the
// lantern lights up under the pointer, the key flies into the inventory and
// opens the chest, which brings out the chart, taken by its own pixels; the
// hint twinkles over something to take; the profile keeps it all, also
// while the closing message waits for its click, and a boathouse restored
// with its voyage done, as the next round finds it, still hands the story
// on; a burst of clicks at the end leaves the game its own cursor.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/TaskBar.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/SceneManager.h"

#include <ostream>
#include <string>
#include <utility>

namespace {

void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.pressMouse(1, x, y);
    harness.releaseMouse(1, x, y);
    harness.step();
}

// Pixels within 30 of (x, y) that after shows brighter than before, as
// sparks drawn over them make them.
int brightenedPixels(const testsupport::GamePicture& before, const testsupport::GamePicture& after,
                     int x, int y)
{
    int count = 0;
    for (int row = y - 30; row <= y + 30; ++row) {
        for (int column = x - 30; column <= x + 30; ++column) {
            const testsupport::Rgb was = before.at(column, row);
            const testsupport::Rgb is = after.at(column, row);
            if (is.r + is.g + is.b > was.r + was.g + was.b + 60) ++count;
        }
    }
    return count;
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
    ASSERT_TRUE(demostart::waitForLoadedLine(harness, "Scene::startComing - scene <Boathouse>")) << harness.log();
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

    // The hint's sparks twinkle over the thing it shows, even over the buoy
    // (its middle at 740, 230), solid enough to hide whatever is beneath it.
    // The hint picks at random: pressed until it shows the buoy.
    KrImNode* hintEffect = scene->getNodeByName("hintEffect");
    ASSERT_NE(hintEffect, nullptr);
    const auto onTheBuoy = [&] { return hintEffect->X(0) == 740.0f && hintEffect->Y(0) == 230.0f; };
    const testsupport::GamePicture before = harness.drawPicture();
    for (int press = 0; press < 40 && !onTheBuoy(); ++press) click(harness, 700, 36);
    ASSERT_TRUE(onTheBuoy()) << harness.log();
    harness.step(4);
    EXPECT_GE(brightenedPixels(before, harness.drawPicture(), 740, 230), 20);

    harness.step();
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<HiddenObject name=\"chest\" currentStateIndex=\"1\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<HiddenObject name=\"chart\" currentStateIndex=\"2\""), std::string::npos) << saved;
    harness.finish();
}

// The player's story stands at the boathouse; saved is what the profile
// keeps of the boathouse itself.
void givePlayerAtTheBoathouse(testsupport::GameHarness& harness, const std::string& saved)
{
    testgame::givePlayer(harness,
                         "    <State name=\"Stories\" currentStory=\"1\">\n"
                         "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
                         "        <Evening action=\"showBoathouse\" nextAction=\"showLake\" diffLevel=\"0\""
                         " tutorialLevel=\"1\" />\n"
                         "    </State>\n" +
                             saved);
}

HiddenObjectScene* openBoathouse(testsupport::GameHarness& harness)
{
    if (!harness.start() || !demostart::playFromTheStartMenu(harness)) return nullptr;
    if (!demostart::waitForLoadedLine(harness, "Scene::startComing - scene <Boathouse>")) return nullptr;
    harness.step();
    return dynamic_cast<HiddenObjectScene*>(harness.game().getSceneManager()->getActiveScene());
}

std::string taskText(HiddenObjectScene* scene)
{
    KrTextBox* description = scene->findTextBox("taskDescription");
    return description ? description->Text() : "no text box";
}

// A press on the thing, then time for it to fly to the task bar.
void take(testsupport::GameHarness& harness, int x, int y)
{
    click(harness, x, y);
    harness.stepSeconds(1.5f);
}

// Points inside each thing's shape (sprites.xml).
constexpr int kOarX = 140, kOarY = 395;
constexpr int kPieceAX = 230, kPieceAY = 310;
constexpr int kPieceBX = 470, kPieceBY = 450;
constexpr int kPieceCX = 690, kPieceCY = 370;
constexpr int kKeyX = 520, kKeyY = 258;
constexpr int kSlotX = 692, kSlotY = 552;
constexpr int kChestX = 378, kChestY = 420;
constexpr int kChartX = 378, kChartY = 350;
constexpr int kBuoyX = 740, kBuoyY = 230;
// A point of the bare backdrop.
constexpr int kBareX = 600, kBareY = 150;
// The key's colour, and a point of its shaft and of its bow when it lies in
// the first slot.
constexpr testsupport::Rgb kKeyColour{216, 176, 64};
constexpr int kKeyShaftX = 700, kKeyShaftY = 551;
constexpr int kKeyBowX = 677, kKeyBowY = 546;

// After the voyage's things are found: the last task ends, the closing
// message shows, and a click on it hands the story on to the laboratory.
void finishTheVoyage(testsupport::GameHarness& harness, HiddenObjectScene* scene)
{
    click(harness, kSlotX, kSlotY);
    click(harness, kChestX, kChestY);
    harness.step(5);
    EXPECT_EQ(stateOf(scene, "chest"), "open");
    take(harness, kChartX, kChartY);
    EXPECT_EQ(stateOf(scene, "chart"), "found");
    EXPECT_FALSE(scene->getTaskBar()->isFinished());
    take(harness, kBuoyX, kBuoyY);
    EXPECT_EQ(stateOf(scene, "buoy"), "found");
    EXPECT_TRUE(scene->getTaskBar()->isFinished());
    EXPECT_TRUE(harness.logHas("scene Boathouse: task 1 done")) << harness.log();
    EXPECT_TRUE(scene->isTooltipVisible());
    EXPECT_EQ(scene->getTooltipText(), "DEMO.BOATHOUSE_DONE");
    harness.step();
    const std::string waiting = harness.readSavedFile("profiles/profile0.xml");
    const char* const waitingScene =
        R"(<HiddenObjectScene professorTooltip="DEMO.BOATHOUSE_DONE" finishPending="1">)";
    EXPECT_NE(waiting.find(waitingScene), std::string::npos) << waiting;
    click(harness, 400, 300);
    EXPECT_TRUE(harness.stepUntilLogged("story: showLaboratory shows scene Laboratory", 600))
        << harness.log();
}

TEST(DemoBoathouseTest, BothTasksAreFinishedAndTheStoryMovesOnToTheLaboratory)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    EXPECT_EQ(taskText(scene), "Find the oar and the torn net");

    take(harness, kOarX, kOarY);
    EXPECT_EQ(stateOf(scene, "oar"), "found");
    take(harness, kPieceAX, kPieceAY);
    take(harness, kPieceBX, kPieceBY);
    EXPECT_EQ(stateOf(scene, "net"), "torn");
    EXPECT_EQ(scene->getTaskBar()->getCurrentTaskIndex(), 0);
    take(harness, kPieceCX, kPieceCY);
    EXPECT_EQ(stateOf(scene, "net"), "built") << harness.log();
    EXPECT_EQ(scene->getTaskBar()->getCurrentTaskIndex(), 1);
    EXPECT_TRUE(harness.logHas("scene Boathouse: task 0 done")) << harness.log();
    EXPECT_TRUE(harness.logHas("scene Boathouse: task 1 begins")) << harness.log();
    EXPECT_EQ(taskText(scene), "Find the chart and a float");

    take(harness, kKeyX, kKeyY);
    EXPECT_EQ(stateOf(scene, "key"), "taken");
    finishTheVoyage(harness, scene);

    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Evening action=\"showLaboratory\" nextAction=\"showEnding\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("finished=\"1\""), std::string::npos) << saved;
    for (const auto& [name, index] : {std::pair<const char*, int>{"oar", 1}, {"pieceC", 1}, {"net", 1},
                                      {"key", 2}, {"chest", 1}, {"chart", 2}, {"buoy", 1}})
        EXPECT_NE(saved.find("<HiddenObject name=\"" + std::string(name) + "\" currentStateIndex=\"" +
                             std::to_string(index) + "\""),
                  std::string::npos)
            << name << "\n" << saved;
    harness.finish();
}

// What the game saved of the boathouse once the first task was done and the
// key taken.
const char* const kSavedAfterTheGear =
    "    <State name=\"Boathouse\">\n"
    "        <Scene startDialogShown=\"0\" finishDialogShown=\"0\" sceneTime=\"7.05999422\" />\n"
    "        <HiddenObjectScene professorTooltip=\"\">\n"
    "            <HiddenObject name=\"oar\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"0\" waitLock=\"0\" attached=\"1\" />\n"
    "            <HiddenObject name=\"pieceA\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"0\" waitLock=\"0\" attached=\"1\" />\n"
    "            <HiddenObject name=\"pieceB\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"0\" waitLock=\"0\" attached=\"1\" />\n"
    "            <HiddenObject name=\"pieceC\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"0\" waitLock=\"0\" attached=\"1\" />\n"
    "            <HiddenObject name=\"net\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\" x=\"240\" y=\"60\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"lantern\" currentStateIndex=\"0\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\" x=\"60\" y=\"120\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"key\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"0\" x=\"500\" y=\"250\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"chest\" currentStateIndex=\"0\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\" x=\"330\" y=\"360\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"chart\" currentStateIndex=\"0\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\" />\n"
    "            <HiddenObject name=\"buoy\" currentStateIndex=\"0\" currentStateValid=\"1\" prevStateIndex=\"0\" stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\" x=\"720\" y=\"210\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <Inventory activeSlotIndex=\"-1\">\n"
    "                <Object name=\"key\" />\n"
    "            </Inventory>\n"
    "            <TaskBar currentTaskIndex=\"1\">\n"
    "                <Task />\n"
    "                <TaskHint>\n"
    "                    <ContourIcon name=\"oar\" visible=\"0\" x=\"230\" y=\"540\" />\n"
    "                    <ContourIcon name=\"pieceA\" visible=\"0\" x=\"290\" y=\"540\" />\n"
    "                    <ContourIcon name=\"pieceB\" visible=\"0\" x=\"350\" y=\"540\" />\n"
    "                    <ContourIcon name=\"pieceC\" visible=\"0\" x=\"410\" y=\"540\" />\n"
    "                    <ObjectIcon name=\"oar\" visible=\"0\" x=\"230\" y=\"540\" />\n"
    "                    <ObjectIcon name=\"pieceA\" visible=\"0\" x=\"290\" y=\"540\" />\n"
    "                    <ObjectIcon name=\"pieceB\" visible=\"0\" x=\"350\" y=\"540\" />\n"
    "                    <ObjectIcon name=\"pieceC\" visible=\"0\" x=\"410\" y=\"540\" />\n"
    "                    <ObjectGroup name=\"net\" action=\"@built@\">\n"
    "                        <Component name=\"pieceA\" gathered=\"1\" />\n"
    "                        <Component name=\"pieceB\" gathered=\"1\" />\n"
    "                        <Component name=\"pieceC\" gathered=\"1\" />\n"
    "                    </ObjectGroup>\n"
    "                </TaskHint>\n"
    "                <Task />\n"
    "                <TaskHint>\n"
    "                    <ContourIcon name=\"buoy\" visible=\"1\" x=\"290\" y=\"540\" />\n"
    "                    <ContourIcon name=\"chart\" visible=\"1\" x=\"230\" y=\"540\" />\n"
    "                </TaskHint>\n"
    "            </TaskBar>\n"
    "        </HiddenObjectScene>\n"
    "    </State>\n";

TEST(DemoBoathouseTest, ARestartWithTheSavedProfileRestoresTheStatesAndTheTaskText)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, kSavedAfterTheGear);
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    EXPECT_TRUE(harness.logHas("scene Boathouse: visited before, its state restored")) << harness.log();
    const std::pair<const char*, const char*> states[] = {
        {"oar", "found"},  {"pieceC", "found"}, {"net", "built"},   {"lantern", "dark"},
        {"key", "taken"}, {"chest", "shut"},    {"chart", "inside"}, {"buoy", "hanging"}};
    for (const auto& [name, state] : states)
        EXPECT_EQ(stateOf(scene, name), state) << name;
    EXPECT_EQ(scene->getInventory()->getItemInSlot(0), scene->getHiddenObject("key"));
    // Saved while it was still hidden from its flight, the key shows on its
    // slot all the same.
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(kKeyShaftX, kKeyShaftY), kKeyColour));
    EXPECT_TRUE(testgame::isColour(picture.at(kKeyBowX, kKeyBowY), kKeyColour));
    EXPECT_EQ(scene->getTaskBar()->getCurrentTaskIndex(), 1);
    EXPECT_EQ(taskText(scene), "Find the chart and a float");
    KrImNode* oarIcon = scene->getNodeByName("Task0~ObjectIcon~oar");
    ASSERT_NE(oarIcon, nullptr);
    EXPECT_FALSE(oarIcon->IsVisible(0)) << "the first task's icons stay put away";

    finishTheVoyage(harness, scene);
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Evening action=\"showLaboratory\" nextAction=\"showEnding\""),
              std::string::npos)
        << saved;
    harness.finish();
}

// What the game saves of the boathouse once the voyage's things are all
// found (attributes left at their defaults are left out); the task bar's
// part is what it keeps of a finished voyage.
std::string savedAtTheClosingMessage(const std::string& sceneAttributes)
{
    return R"(    <State name="Boathouse">
        <Scene startDialogShown="0" finishDialogShown="0" sceneTime="9.70003223" />
        <HiddenObjectScene)" +
           sceneAttributes + R"(>
            <HiddenObject name="oar" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" enabled="0" />
            <HiddenObject name="pieceA" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" enabled="0" />
            <HiddenObject name="pieceB" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" enabled="0" />
            <HiddenObject name="pieceC" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" enabled="0" />
            <HiddenObject name="net" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" x="240" y="60" />
            <HiddenObject name="lantern" currentStateIndex="0" currentStateValid="1" prevStateIndex="0" x="60" y="120" />
            <HiddenObject name="key" currentStateIndex="2" currentStateValid="1" prevStateIndex="1" attached="0" />
            <HiddenObject name="chest" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" x="330" y="360" />
            <HiddenObject name="chart" currentStateIndex="2" currentStateValid="1" prevStateIndex="1" enabled="0" />
            <HiddenObject name="buoy" currentStateIndex="1" currentStateValid="1" prevStateIndex="0" enabled="0" />
            <Inventory activeSlotIndex="-1" />
            <TaskBar currentTaskIndex="1" finished="1">
                <Task />
                <TaskHint />
                <Task />
                <TaskHint>
                    <ContourIcon name="buoy" visible="0" x="290" y="540" />
                    <ContourIcon name="chart" visible="0" x="230" y="540" />
                </TaskHint>
            </TaskBar>
        </HiddenObjectScene>
    </State>
)";
}

// The boathouse's own attributes of a profile saved with the voyage done:
// while the closing message waits, as the game saves it and as it was saved
// before the wait was recorded; and after its click handed the story on,
// which the next round restores.
struct ClosingProfile {
    const char* name;
    const char* sceneAttributes;
};

void PrintTo(const ClosingProfile& profile, std::ostream* out)
{
    *out << profile.name;
}

class DemoBoathouseClosingTest : public ::testing::TestWithParam<ClosingProfile> {};

// A point of the closing message's panel, left of its words, on the floor.
constexpr int kMessageX = 240, kMessageY = 490;

TEST_P(DemoBoathouseClosingTest,
       ARestartWithTheVoyageDoneShowsTheClosingMessageAndAClickHandsTheStoryOn)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, savedAtTheClosingMessage(GetParam().sceneAttributes));
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    EXPECT_TRUE(scene->isTooltipVisible());
    EXPECT_EQ(scene->getTooltipText(), "DEMO.BOATHOUSE_DONE");
    EXPECT_TRUE(scene->isFinishPending());
    EXPECT_EQ(stateOf(scene, "buoy"), "found");
    const testsupport::Rgb message = harness.drawPicture().at(kMessageX, kMessageY);
    EXPECT_GT(message.b, message.r) << "the message's dusk-blue panel is drawn over the floor";

    click(harness, 400, 300);
    ASSERT_TRUE(harness.stepUntilLogged("story: showLaboratory shows scene Laboratory", 600))
        << harness.log();
    EXPECT_TRUE(demostart::waitForScene(harness, "Laboratory"));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Evening action=\"showLaboratory\" nextAction=\"showEnding\""),
              std::string::npos)
        << saved;
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, DemoBoathouseClosingTest,
    ::testing::Values(
        ClosingProfile{"SavedNow", " professorTooltip=\"DEMO.BOATHOUSE_DONE\" finishPending=\"1\""},
        ClosingProfile{"SavedBefore", " professorTooltip=\"DEMO.BOATHOUSE_DONE\""},
        ClosingProfile{"HandedOn", " professorTooltip=\"DEMO.BOATHOUSE_DONE\" finishPending=\"0\""},
        ClosingProfile{"HandedOnWithTheMessageGone", " professorTooltip=\"\" finishPending=\"0\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole round on from the boathouse: the laboratory and the dawn, the
// start menu, the lake, nightfall and the night, and the boathouse again,
// which comes back as the player left it, shows its closing message and
// hands the story on with a click.
TEST(DemoBoathouseTest, TheNextRoundFindsTheBoathouseDoneAndAClickHandsTheStoryOn)
{
    testsupport::GameHarness harness(DEMO_DIR);
    // The talk on the jetty was had before the boathouse.
    givePlayerAtTheBoathouse(harness,
                             std::string(kSavedAfterTheGear) +
                                 "    <State name=\"Night\">\n"
                                 "        <Scene startDialogShown=\"1\" finishDialogShown=\"0\" "
                                 "sceneTime=\"3\" />\n"
                                 "    </State>\n");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    finishTheVoyage(harness, scene);
    ASSERT_TRUE(demostart::waitForScene(harness, "Laboratory"));
    demostart::click(harness, demostart::kReagentX, demostart::kReagentY);
    ASSERT_TRUE(demostart::waitForScene(harness, "Ending"));
    demostart::click(harness, demostart::kToMenuX, demostart::kToMenuY);
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, "Lake"));
    demostart::click(harness, demostart::kGoOnX, demostart::kGoOnY);
    ASSERT_TRUE(demostart::waitForScene(harness, "Night"));
    demostart::click(harness, demostart::kGoOnX, demostart::kGoOnY);
    ASSERT_TRUE(demostart::waitForScene(harness, "Boathouse"));

    scene = dynamic_cast<HiddenObjectScene*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(stateOf(scene, "buoy"), "found");
    EXPECT_TRUE(scene->isFinishPending());
    const testsupport::Rgb message = harness.drawPicture().at(kMessageX, kMessageY);
    EXPECT_GT(message.b, message.r) << "the closing message shows";
    click(harness, 400, 300);
    EXPECT_TRUE(demostart::waitForScene(harness, "Laboratory"));
    harness.finish();
}

// The closing message waits for a click while the last thing still flies:
// clicks about the backdrop meanwhile start a penalty, whose cursor the
// game shows; the click that then hands the story on takes the boathouse
// away, and the game's own arrow is back in the laboratory, under the mouse.
TEST(DemoBoathouseTest, ABurstOfClicksAtTheEndLeavesTheArrowCursorInTheLaboratory)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, kSavedAfterTheGear);
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    click(harness, kSlotX, kSlotY);
    click(harness, kChestX, kChestY);
    harness.step(5);
    take(harness, kChartX, kChartY);

    click(harness, kBuoyX, kBuoyY);
    for (int i = 0; i < 6; ++i) click(harness, kBareX, kBareY);
    ASSERT_TRUE(scene->isPenaltyRunning());
    EXPECT_EQ(harness.game().getCursor(), scene->getNodeByName("rapidClickingProtectionEffect"));
    harness.stepSeconds(1.0f);
    EXPECT_TRUE(scene->isFinishPending());
    EXPECT_TRUE(scene->isPenaltyRunning());

    click(harness, 400, 300);
    EXPECT_TRUE(harness.stepUntilLogged("story: showLaboratory shows scene Laboratory", 600))
        << harness.log();
    ASSERT_TRUE(demostart::waitForScene(harness, "Laboratory"));
    EXPECT_EQ(harness.game().getSceneManager()->getScene("Boathouse"), nullptr);
    EXPECT_FALSE(harness.logHas("has left the tree"))
        << "the boathouse gave the cursor back itself";

    // A point over the bare table.
    constexpr int kX = 500, kY = 240;
    harness.moveMouse(kX, kY);
    const testsupport::GamePicture picture = harness.drawPicture();
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(harness.game().getCursor(), harness.game().getDefaultCursor());
    EXPECT_TRUE(testgame::isColour(picture.at(kX + 3, kY + 12), testgame::kWhite));
    harness.moveMouse(kX + 200, kY);
    EXPECT_FALSE(testgame::isColour(harness.drawPicture().at(kX + 3, kY + 12), testgame::kWhite));
    harness.finish();
}

}  // namespace
