// The demo's boathouse, a hidden-object scene, played with the mouse: the
// lantern lights up under the pointer, the key flies into the inventory and
// opens the chest, which brings out the chart, taken by its own pixels; the
// hint twinkles over something to take; the profile keeps it all, also
// while the closing message waits for its click, and a boathouse restored
// with its voyage done, as the next round finds it, still hands the story
// on; a burst of clicks at the end leaves the game its own cursor. What the
// player sees is read from the window: every message whole on its panel, a
// thing's name by the thing and gone with it, the sparkles of the hint and
// the glints over their things, a penalty's own pointer, a found thing
// flying out larger, the net's pieces taken wherever their mesh shows, and
// no task named once all are done.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "app/TextManager.h"
#include "app/TimedTask.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrSpriteResource.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/TaskBar.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using demostart::alarmingLines;
using demostart::Area;
using demostart::drawnArea;
using demostart::litPixels;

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
// The hint's sign.
constexpr int kHintX = 700, kHintY = 36;

// The colour of the boathouse's texts: the task, the messages, the names.
constexpr testsupport::Rgb kTextColour{240, 232, 210};

// How far apart two areas lie; 0 when they touch or overlap.
double gapBetween(const Area& a, const Area& b)
{
    const int dx = std::max({0, a.left - b.right, b.left - a.right});
    const int dy = std::max({0, a.top - b.bottom, b.top - a.bottom});
    return std::hypot(dx, dy);
}

// Pixels of the texts' colour that shown has and bare lacks, in the rows
// first..last of the window: inside area, and outside it.
struct TextPixels {
    int inside = 0;
    int outside = 0;
};

TextPixels newTextPixels(const testsupport::GamePicture& shown,
                         const testsupport::GamePicture& bare, const Area& area, int first,
                         int last)
{
    TextPixels found;
    for (int y = std::max(0, first); y <= std::min(last, shown.height() - 1); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!testgame::nearColour(shown.at(x, y), kTextColour) ||
                testgame::nearColour(bare.at(x, y), kTextColour))
                continue;
            ++(area.contains(x, y) ? found.inside : found.outside);
        }
    }
    return found;
}

int textPixelsIn(const testsupport::GamePicture& picture, const Area& area)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (testgame::nearColour(picture.at(x, y), kTextColour)) ++count;
    return count;
}

// The task's text on the task bar.
constexpr Area kTaskTextArea{16, 528, 215, 587};

// The hint's sign, and its word in the sign's colours, as it stands and
// under the pointer.
constexpr Area kHintSignArea{630, 16, 779, 55};
constexpr testsupport::Rgb kSignTextColour{255, 244, 214};
constexpr testsupport::Rgb kSignLitTextColour{255, 255, 160};
// The second line of the professor's panel.
constexpr Area kMessageSecondLine{200, 38, 599, 60};

// With every task done, the window says what moves the story on: the
// closing message asks for a click on its second line, and the hint's sign,
// with nothing left to show, is gone.
void expectTheWayOnShown(testsupport::GameHarness& harness, HiddenObjectScene* scene)
{
    EXPECT_TRUE(scene->isTooltipVisible());
    const std::string message = TextManager::getInstance()->getText(scene->getTooltipText());
    EXPECT_NE(message.find("Click"), std::string::npos) << message;
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_GT(textPixelsIn(picture, kMessageSecondLine), 30) << "the click is asked for";
    int sign = 0;
    for (int y = kHintSignArea.top; y <= kHintSignArea.bottom; ++y)
        for (int x = kHintSignArea.left; x <= kHintSignArea.right; ++x)
            if (testgame::nearColour(picture.at(x, y), kSignTextColour, 12) ||
                testgame::nearColour(picture.at(x, y), kSignLitTextColour, 12))
                ++sign;
    EXPECT_EQ(sign, 0) << "the hint's sign is gone";
}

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
    EXPECT_EQ(textPixelsIn(harness.drawPicture(), kTaskTextArea), 0) << "no task is left to do";
    harness.moveMouse(kHintX, kHintY);
    harness.step();
    expectTheWayOnShown(harness, scene);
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
    EXPECT_GT(textPixelsIn(harness.drawPicture(), kTaskTextArea), 0);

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
    EXPECT_EQ(alarmingLines(harness.log()), std::vector<std::string>{});
    for (const auto& [name, index] : {std::pair<const char*, int>{"oar", 1}, {"pieceC", 1}, {"net", 1},
                                      {"key", 2}, {"chest", 1}, {"chart", 2}, {"buoy", 1}})
        EXPECT_NE(saved.find("<HiddenObject name=\"" + std::string(name) + "\" currentStateIndex=\"" +
                             std::to_string(index) + "\""),
                  std::string::npos)
            << name << "\n" << saved;
    harness.finish();
}

// The demo with the things of the boathouse's tasks left unnamed in its
// states.xml, as a slip in an editor leaves them: the file still parses.
class DemoWithUnnamedTaskObjects {
public:
    DemoWithUnnamedTaskObjects()
    {
        std::error_code error;
        std::filesystem::copy(DEMO_DIR, folder(), std::filesystem::copy_options::recursive, error);
        if (error) ADD_FAILURE() << "cannot copy the demo: " << error.message();
        const std::string path = folder() + "/data/scenes/boathouse/states.xml";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string unnamed =
            std::regex_replace(text.str(), std::regex("<Object name=\"[a-zA-Z]*\""), "<Object");
        if (unnamed == text.str()) ADD_FAILURE() << "no task object in " << path;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << unnamed;
    }

    std::string folder() const { return m_folder.file("demo"); }

private:
    testsupport::TempDir m_folder;
};

// Tasks whose things could not be read are never done: the boathouse stays
// to be played, its task named on the task bar, the log says what is wrong,
// and a click hands nothing on (the story would skip the boathouse for the
// round once the file is mended).
TEST(DemoBoathouseTest, TasksWhoseThingsCouldNotBeReadDoNotFinishTheBoathouse)
{
    const DemoWithUnnamedTaskObjects demo;
    testsupport::GameHarness harness(demo.folder());
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    harness.stepSeconds(2.0f);
    EXPECT_FALSE(scene->getTaskBar()->isFinished());
    EXPECT_FALSE(scene->isFinishPending());
    EXPECT_NE(scene->getTooltipText(), "DEMO.BOATHOUSE_DONE");
    EXPECT_GT(textPixelsIn(harness.drawPicture(), kTaskTextArea), 0) << "the first task is named";
    EXPECT_TRUE(harness.logHas("Task::loadFromXML - task <gear>: none of its Objects could be "
                               "read, it never counts as done"))
        << harness.log();

    click(harness, kBareX, kBareY);
    harness.stepSeconds(2.0f);
    EXPECT_EQ(harness.game().getSceneManager()->getActiveScene(), scene);
    EXPECT_FALSE(harness.logHas("story: showLaboratory shows scene Laboratory"));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Evening action=\"showBoathouse\""), std::string::npos) << saved;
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

// A point of the closing message's panel, left of its words, at the top.
constexpr int kMessageX = 195, kMessageY = 37;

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
    EXPECT_EQ(textPixelsIn(harness.drawPicture(), kTaskTextArea), 0) << "no task is left to do";
    expectTheWayOnShown(harness, scene);
    // The game's handler of the last task hears of it once more, as when the
    // task was done in play: a game that hands on from there goes on.
    const std::string log = harness.log();
    const std::size_t handled = log.find("scene Boathouse: task 1 done");
    EXPECT_NE(handled, std::string::npos) << log;
    EXPECT_EQ(log.find("scene Boathouse: task 1 done", handled + 1), std::string::npos) << log;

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

// The text a tooltip shows, its lines joined.
std::string shownText(const Tooltip& tooltip)
{
    KrTextBox* box = tooltip.getTextBox();
    if (!box) return "no text box";
    std::string text;
    for (int line = 0; line < box->LineCount(); ++line) {
        std::string part = box->GetLineText(line);
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (part.empty()) continue;
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

// The whole text shows, and every letter of it on the tooltip's panel:
// shown is the window with the tooltip, bare the same without it.
void expectWholeOnItsPanel(const Tooltip& tooltip, const std::string& text,
                           const testsupport::GamePicture& shown,
                           const testsupport::GamePicture& bare)
{
    EXPECT_EQ(shownText(tooltip), text);
    const Area panel = drawnArea(tooltip.getBackground());
    const TextPixels pixels = newTextPixels(shown, bare, panel, panel.top - 40, panel.bottom + 40);
    EXPECT_GT(pixels.inside, 0) << "panel " << panel;
    EXPECT_EQ(pixels.outside, 0) << "panel " << panel;
}

TEST(DemoBoathouseTest, EveryMessageOfTheProfessorShowsWholeOnItsPanel)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    const auto* professor = dynamic_cast<Tooltip*>(scene->getNodeByName("ProfessorHint"));
    ASSERT_NE(professor, nullptr);
    harness.moveMouse(kBareX, kBareY);
    for (const char* id :
         {"DEMO.BOATHOUSE_WELCOME", "DEMO.BOATHOUSE_CHEST_SHUT", "DEMO.BOATHOUSE_NOT_HERE",
          "DEMO.BOATHOUSE_DONE", "TOOLTIPS.RAPID_CLICKING_PROTECTION_MESSAGE"}) {
        SCOPED_TRACE(id);
        scene->hideTooltip();
        const testsupport::GamePicture bare = harness.drawPicture();
        scene->setTooltipText(id);
        scene->showTooltip();
        expectWholeOnItsPanel(*professor, TextManager::getInstance()->getText(id),
                              harness.drawPicture(), bare);
    }
    harness.finish();
}

// The sand of the hourglass that the pointer becomes during a penalty.
constexpr testsupport::Rgb kPenaltySandColour{232, 168, 56};

TEST(DemoBoathouseTest, ClicksAtRandomBringTheWholeWarningAndACursorOfTheirOwn)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    const auto* professor = dynamic_cast<Tooltip*>(scene->getNodeByName("ProfessorHint"));
    const auto* warning =
        dynamic_cast<Tooltip*>(scene->getNodeByName("rapidClickingWarningTooltip"));
    ASSERT_NE(professor, nullptr);
    ASSERT_NE(warning, nullptr);

    // The first click puts the welcome away; four more within a moment are
    // too many.
    click(harness, kBareX, kBareY);
    const testsupport::GamePicture bare = harness.drawPicture();
    for (int i = 0; i < scene->getFalseClicksAmountLimit() - 1; ++i) click(harness, kBareX, kBareY);
    ASSERT_TRUE(scene->isPenaltyRunning());
    const testsupport::GamePicture shown = harness.drawPicture();
    {
        SCOPED_TRACE("the professor");
        expectWholeOnItsPanel(
            *professor,
            TextManager::getInstance()->getText("TOOLTIPS.RAPID_CLICKING_PROTECTION_MESSAGE"),
            shown, bare);
    }
    {
        SCOPED_TRACE("the warning");
        expectWholeOnItsPanel(*warning, "Slow down!", shown, bare);
        EXPECT_LE(
            gapBetween(drawnArea(warning->getBackground()), Area{kBareX, kBareY, kBareX, kBareY}),
            24.0);
    }

    // The pointer is none of the things to find, and it shows over them.
    KrImNode* cursor = harness.game().getCursor();
    ASSERT_EQ(cursor, scene->getNodeByName("rapidClickingProtectionEffect"));
    ASSERT_NE(cursor->ToSprite(), nullptr);
    const KrSpriteResource* cursorPicture = cursor->ToSprite()->GetSpriteResource();
    for (const auto& object : scene->getObjects()) {
        for (int index = 0; index < object->getStatesQuantity(); ++index) {
            const KrSprite* sprite = object->getStateByIndex(index)->getSprite();
            if (!sprite) continue;
            EXPECT_NE(sprite->GetSpriteResource(), cursorPicture)
                << object->getName() << " " << cursorPicture->ResourceName();
        }
    }
    harness.moveMouse(kBuoyX, kBuoyY);
    const testsupport::GamePicture overTheBuoy = harness.drawPicture();
    const Area pointer = drawnArea(cursor);
    EXPECT_TRUE(pointer.contains(kBuoyX, kBuoyY)) << pointer;
    int sand = 0;
    for (int y = pointer.top; y <= pointer.bottom; ++y)
        for (int x = pointer.left; x <= pointer.right; ++x)
            if (testgame::nearColour(overTheBuoy.at(x, y), kPenaltySandColour)) ++sand;
    EXPECT_GT(sand, 20) << pointer;
    harness.finish();
}

// The penalty's warning in the professor's panel goes when the penalty
// ends, and a game quit during a penalty does not bring it back.
TEST(DemoBoathouseTest, ThePenaltysWarningGoesWithThePenaltyAndAfterAQuit)
{
    std::vector<std::pair<std::string, std::string>> saved;
    {
        testsupport::GameHarness harness(DEMO_DIR);
        givePlayerAtTheBoathouse(harness, "");
        HiddenObjectScene* scene = openBoathouse(harness);
        ASSERT_NE(scene, nullptr) << harness.log();
        const auto* professor = dynamic_cast<Tooltip*>(scene->getNodeByName("ProfessorHint"));
        ASSERT_NE(professor, nullptr);
        click(harness, kBareX, kBareY);
        const testsupport::GamePicture bare = harness.drawPicture();
        for (int i = 0; i < scene->getFalseClicksAmountLimit() - 1; ++i)
            click(harness, kBareX, kBareY);
        ASSERT_TRUE(scene->isPenaltyRunning());
        const Area panel = drawnArea(professor->getBackground());
        EXPECT_GT(newTextPixels(harness.drawPicture(), bare, panel, panel.top, panel.bottom).inside,
                  0)
            << "the warning shows";

        ASSERT_TRUE(harness.stepUntil([&] { return !scene->isPenaltyRunning(); }, 1000));
        harness.step();
        EXPECT_EQ(newTextPixels(harness.drawPicture(), bare, panel, panel.top, panel.bottom).inside,
                  0)
            << "the warning went with the penalty";

        // Another penalty, its warning up as for a player's first, and the
        // game quits in the middle of it.
        for (int i = 0; i < scene->getFalseClicksAmountLimit(); ++i) click(harness, kBareX, kBareY);
        ASSERT_TRUE(scene->isPenaltyRunning());
        scene->setTooltipText("TOOLTIPS.RAPID_CLICKING_PROTECTION_MESSAGE");
        scene->showTooltip();
        harness.step();
        harness.finish();
        for (const char* file : {"settings.ini", "profiles/profiles.xml", "profiles/profile0.xml"})
            saved.emplace_back(file, harness.readSavedFile(file));
    }
    testsupport::GameHarness harness(DEMO_DIR);
    for (const auto& [file, contents] : saved) harness.writeSavedFile(file, contents);
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    const auto* professor = dynamic_cast<Tooltip*>(scene->getNodeByName("ProfessorHint"));
    ASSERT_NE(professor, nullptr);
    harness.moveMouse(kBareX, kBareY);
    harness.step();
    const Area panel = drawnArea(professor->getBackground());
    EXPECT_EQ(textPixelsIn(harness.drawPicture(), panel), 0) << "no warning after the quit";
    EXPECT_FALSE(scene->isTooltipVisible());
    harness.finish();
}

// A thing the pointer rests on, and the name that shows by it.
struct Hovered {
    const char* object;
    int x;
    int y;
    const char* name;
    // Whether a click finds it.
    bool findable;
};

TEST(DemoBoathouseTest, AThingsNameShowsByItAndGoesOnceItIsFound)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    const auto* names = dynamic_cast<Tooltip*>(scene->getNodeByName("ObjectsHint"));
    ASSERT_NE(names, nullptr);
    scene->hideTooltip();

    const Hovered things[] = {{"oar", kOarX, kOarY, "An oar", true},
                              {"lantern", 76, 144, "A ship's lantern", false},
                              {"pieceB", kPieceBX, kPieceBY, "A piece of net", true},
                              {"key", kKeyX, kKeyY, "A brass key", true}};
    for (const Hovered& thing : things) {
        SCOPED_TRACE(thing.object);
        harness.moveMouse(kBareX, kBareY);
        harness.stepSeconds(0.5f);
        const testsupport::GamePicture bare = harness.drawPicture();
        harness.moveMouse(thing.x, thing.y);
        harness.stepSeconds(0.5f);
        const testsupport::GamePicture shown = harness.drawPicture();
        EXPECT_EQ(shownText(*names), thing.name);
        const Area panel = drawnArea(names->getBackground());
        const Area where =
            drawnArea(scene->getHiddenObject(thing.object)->getCurrentState()->getSprite());
        EXPECT_LE(gapBetween(panel, where), 24.0) << "name " << panel << ", thing " << where;
        const TextPixels pixels =
            newTextPixels(shown, bare, panel, panel.top - 10, panel.bottom + 10);
        EXPECT_GT(pixels.inside, 0) << panel;
        EXPECT_EQ(pixels.outside, 0) << panel;
        if (!thing.findable) continue;

        click(harness, thing.x, thing.y);
        harness.stepSeconds(1.5f);
        EXPECT_NE(stateOf(scene, thing.object), "lying");
        EXPECT_EQ(newTextPixels(harness.drawPicture(), bare, panel, panel.top, panel.bottom).inside,
                  0)
            << "the name stays where the thing was";
    }
    harness.finish();
}

TEST(DemoBoathouseTest, TheKeyPutBackOnItsOwnSlotSaysNothingAgainstIt)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    take(harness, kKeyX, kKeyY);
    ASSERT_EQ(scene->getInventory()->getItemInSlot(0), scene->getHiddenObject("key"));
    const testsupport::GamePicture bare = harness.drawPicture();

    click(harness, kSlotX, kSlotY);
    ASSERT_EQ(scene->getInventory()->getActiveItem(), scene->getHiddenObject("key"));
    click(harness, kSlotX, kSlotY);
    harness.stepSeconds(0.5f);
    EXPECT_EQ(scene->getInventory()->getActiveItem(), nullptr);
    EXPECT_FALSE(scene->isTooltipVisible()) << scene->getTooltipText();
    const testsupport::GamePicture back = harness.drawPicture();
    const TextPixels said = newTextPixels(back, bare, Area{}, 0, kTaskTextArea.top - 1);
    EXPECT_EQ(said.inside + said.outside, 0);
    EXPECT_TRUE(testgame::isColour(back.at(kKeyShaftX, kKeyShaftY), kKeyColour));
    harness.finish();
}

// The oar's blade.
constexpr testsupport::Rgb kBladeColour{176, 136, 88};

TEST(DemoBoathouseTest, AFoundThingFliesAPictureOfItsOwnAndLogsNoWarning)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();

    // Resting in the middle of the window, larger than where it lay.
    click(harness, kOarX, kOarY);
    harness.stepSeconds(0.35f);
    const testsupport::GamePicture resting = harness.drawPicture();
    int blade = 0;
    for (int y = 200; y < 400; ++y)
        for (int x = 250; x < 550; ++x)
            if (testgame::nearColour(resting.at(x, y), kBladeColour)) ++blade;
    EXPECT_GT(blade, 1000);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(stateOf(scene, "oar"), "found");
    take(harness, kKeyX, kKeyY);
    EXPECT_EQ(scene->getInventory()->getItemInSlot(0), scene->getHiddenObject("key"));
    EXPECT_EQ(alarmingLines(harness.log()), std::vector<std::string>{});
    harness.finish();
}

TEST(DemoBoathouseTest, ANetPieceTakesAClickAnywhereOnItsLattice)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    scene->hideTooltip();
    harness.moveMouse(kBareX, kBareY);
    const testsupport::GamePicture picture = harness.drawPicture();
    constexpr testsupport::Rgb kCord{216, 204, 160};

    int farX = 0, farY = 0;
    for (const char* name : {"pieceA", "pieceB", "pieceC"}) {
        SCOPED_TRACE(name);
        HiddenObject* piece = scene->getHiddenObject(name);
        const Area area = drawnArea(piece->getCurrentState()->getSprite()).grown(2);
        int cords = 0;
        std::string missed;
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                if (!testgame::nearColour(picture.at(x, y), kCord)) continue;
                ++cords;
                if (scene->getObjectUnderMouse(static_cast<float>(x), static_cast<float>(y)) !=
                    piece)
                    missed += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                if (piece == scene->getHiddenObject("pieceA") && x + y > farX + farY) {
                    farX = x;
                    farY = y;
                }
            }
        }
        EXPECT_GT(cords, 200);
        EXPECT_EQ(missed, "") << "of " << cords << " cords";
    }
    // The cord farthest out along the piece's torn edge.
    take(harness, farX, farY);
    EXPECT_EQ(stateOf(scene, "pieceA"), "found");
    harness.finish();
}

// The name of the thing the hint points at, from the log.
std::string lastHinted(const std::string& log)
{
    const std::string mark = "Object to Hint: name = <";
    const std::size_t at = log.rfind(mark);
    if (at == std::string::npos) return "";
    const std::size_t start = at + mark.size();
    return log.substr(start, log.find('>', start) - start);
}

// Pixels around a thing that light up when its sparkle plays: a player sees
// it from across the window.
constexpr int kSparkle = 300;

TEST(DemoBoathouseTest, TheHintAndTheGlintsSparkleOverTheirThings)
{
    testsupport::GameHarness harness(DEMO_DIR);
    givePlayerAtTheBoathouse(harness, "");
    HiddenObjectScene* scene = openBoathouse(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    harness.moveMouse(kBareX, kBareY);
    const testsupport::GamePicture before = harness.drawPicture();

    for (int press = 0; press < 2; ++press) {
        click(harness, kHintX, kHintY);
        harness.stepSeconds(0.3f);
        const std::string hinted = lastHinted(harness.log());
        SCOPED_TRACE(hinted);
        HiddenObject* object = scene->getHiddenObject(hinted);
        ASSERT_NE(object, nullptr) << harness.log();
        const Area where = drawnArea(object->getCurrentState()->getSprite()).grown(8);
        EXPECT_GE(litPixels(harness.drawPicture(), before, where), kSparkle) << where;
        harness.stepSeconds(2.0f);
    }

    // A player who looks up from the sign a moment later, or a while later,
    // still finds the sparks where the hint points.
    for (int press = 0; press < 3; ++press) {
        click(harness, kHintX, kHintY);
        const std::string hinted = lastHinted(harness.log());
        SCOPED_TRACE(hinted);
        HiddenObject* object = scene->getHiddenObject(hinted);
        ASSERT_NE(object, nullptr) << harness.log();
        const Area where = drawnArea(object->getCurrentState()->getSprite()).grown(8);
        float after = 0.0f;
        for (const float look : {0.7f, 2.0f, 3.4f}) {
            harness.stepSeconds(look - after);
            after = look;
            EXPECT_GE(litPixels(harness.drawPicture(), before, where), kSparkle / 3)
                << look << " s after the press, " << where;
        }
        harness.stepSeconds(1.0f);
    }

    auto* glint = dynamic_cast<TimedTask*>(scene->getNodeByName("glintEffect"));
    ASSERT_NE(glint, nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [glint] { return glint->getPhase() == TimedTask::Phase::Starting; }, 600));
    harness.stepSeconds(0.3f);
    // The glint plays over the lantern or the buoy, whichever it chose.
    const KrImNode* effect = scene->getNodeByName("glintEffect");
    int glinted = 0;
    for (const char* name : {"lantern", "buoy"}) {
        const Area where = drawnArea(scene->getHiddenObject(name)->getCurrentState()->getSprite());
        if (!where.contains(static_cast<int>(effect->X(0)), static_cast<int>(effect->Y(0))))
            continue;
        SCOPED_TRACE(name);
        ++glinted;
        EXPECT_GE(litPixels(harness.drawPicture(), before, where.grown(8)), kSparkle) << where;
    }
    EXPECT_EQ(glinted, 1);
    harness.finish();
}

}  // namespace
