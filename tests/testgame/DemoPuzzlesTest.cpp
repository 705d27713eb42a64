// The demo's puzzles as a player meets them: the lake's "Puzzles" sign opens
// them one after the other. Each shows where it wants to go, is solved with
// pointer drags and clicks aimed at what the window shows, holds its solved
// picture a moment before it leaves, and is recorded in the profile, so that
// after a restart the sign goes on with the puzzle after it. Each has a sign
// back to the lake that keeps the row's place, and the harbour's boat and
// jetties lie in its water. A puzzle whose data leaves it unsolvable is
// passed over.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/HiddenObjectSceneTest.h"
#include "tests/testgame/PuzzleMouse.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "puzzles/DragWidget.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using puzzlemouse::ChartPlayer;
using puzzlemouse::CompassPlayer;
using puzzlemouse::HarbourPlayer;
using puzzlemouse::LanternPlayer;
using puzzlemouse::PipesPlayer;
using puzzlemouse::PuzzlePlayer;
using puzzlemouse::TilesPlayer;
using testsupport::GameHarness;

// The lines of log from offset from on that tell of trouble: errors,
// warnings and Lua calls that failed (the trial calls with which
// expressions are compiled are logged at DEBUG, and are no trouble).
std::string troubleIn(const std::string& log, std::size_t from)
{
    std::istringstream lines(log.substr(std::min(from, log.size())));
    std::string trouble;
    for (std::string line; std::getline(lines, line);) {
        const bool debug = line.rfind("[DEBUG]", 0) == 0;
        if (line.find("[ERROR]") != std::string::npos ||
            line.find("[WARNING]") != std::string::npos ||
            (!debug && line.find("LUA ERROR") != std::string::npos))
            trouble += line + "\n";
    }
    return trouble;
}

// One puzzle of the row: the place in the row that the profile holds when
// the game starts (none: a new player), and after it is solved.
struct PuzzleCase {
    const char* name;
    const char* savedPlace;
    const char* placeAfter;
    // The scene that follows: the next puzzle, or the lake after the last.
    const char* next;
    std::function<std::unique_ptr<PuzzlePlayer>()> player;
};

void PrintTo(const PuzzleCase& puzzle, std::ostream* out)
{
    *out << puzzle.name;
}

// The saved state of a player at the lake whose row of puzzles stands at
// place.
std::string savedAtTheLake(const std::string& place)
{
    return "    <State name=\"Stories\" currentStory=\"1\">\n"
           "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
           "        <Evening action=\"showLake\" nextAction=\"showNightfall\" diffLevel=\"0\" "
           "tutorialLevel=\"1\" />\n"
           "        <Puzzles action=\"" +
           place + "\" nextAction=\"" + place +
           "\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
           "    </State>\n";
}

// Gets to the lake, as a new player or as the one of the saved place, and
// takes the "Puzzles" sign; true once the puzzle is on screen.
::testing::AssertionResult openFromTheLake(GameHarness& harness, const char* savedPlace,
                                           const std::string& puzzle)
{
    if (savedPlace) testgame::givePlayer(harness, savedAtTheLake(savedPlace));
    if (!harness.start()) return ::testing::AssertionFailure() << "the game did not start";
    const ::testing::AssertionResult atTheLake = savedPlace
                                                     ? demostart::playFromTheStartMenu(harness)
                                                     : demostart::playAsNewPlayer(harness, "Ada");
    if (!atTheLake) return atTheLake;
    if (!demostart::waitForLoadedLine(harness, testgame::comingLine("Lake")))
        return ::testing::AssertionFailure() << "no lake\n" << harness.log();
    harness.step();
    puzzlemouse::click(harness, 1, puzzlemouse::kSignX, puzzlemouse::kSignY);
    if (!demostart::waitForLoadedLine(harness, testgame::comingLine(puzzle)))
        return ::testing::AssertionFailure() << puzzle << " did not come\n" << harness.log();
    SceneManager* scenes = harness.game().getSceneManager();
    const auto onScreen = [&] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == puzzle && !scenes->isChangeRunning();
    };
    if (!onScreen() && !harness.stepUntil(onScreen, 200))
        return ::testing::AssertionFailure() << puzzle << " did not come on screen\n"
                                             << harness.log();
    return ::testing::AssertionSuccess();
}

class DemoPuzzleRowTest : public ::testing::TestWithParam<PuzzleCase> {};

TEST_P(DemoPuzzleRowTest, IsSolvedBySightHoldsItsSolvedPictureAndIsRecorded)
{
    const PuzzleCase& puzzle = GetParam();
    const std::string solvedLine = std::string("puzzle ") + puzzle.name + ": Solved";
    GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(openFromTheLake(harness, puzzle.savedPlace, puzzle.name));
    SceneManager* scenes = harness.game().getSceneManager();
    Scene* scene = scenes->getActiveScene();

    const std::unique_ptr<PuzzlePlayer> player = puzzle.player();
    ASSERT_TRUE(player->solve(harness));
    // The pointer out of the way of what the pictures are checked for.
    harness.moveMouse(790, 590);
    ASSERT_TRUE(harness.stepUntilLogged(solvedLine, 50)) << harness.log();
    const std::size_t solvedAt = harness.log().size();
    EXPECT_TRUE(player->showsSolved(harness.drawPicture()));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find(std::string("<Puzzles action=\"") + puzzle.placeAfter + "\""),
              std::string::npos)
        << saved;

    // The solved picture stays a moment, the puzzle on screen alone.
    harness.stepSeconds(1.5f);
    EXPECT_EQ(scenes->getActiveScene(), scene);
    EXPECT_FALSE(scenes->isChangeRunning());
    EXPECT_TRUE(player->showsSolved(harness.drawPicture()));

    const std::string next = testgame::comingLine(puzzle.next);
    EXPECT_TRUE(harness.stepUntil(
        [&] { return harness.log().find(next, solvedAt) != std::string::npos; }, 600))
        << harness.log();
    const std::string log = harness.log();
    EXPECT_EQ(troubleIn(log, log.find(std::string("puzzles: ") + puzzle.name + " comes next")), "");
    harness.finish();
}

// A point of the wood of the puzzles' sign back to the lake, in the bottom
// left corner, right of its words.
constexpr int kBackWoodX = 162, kBackWoodY = 562;
constexpr int kBackX = 60, kBackY = 560;

// The sign back to the lake takes the player there at once, the row keeping
// its place at the puzzle left: the lake's sign opens that puzzle again.
TEST_P(DemoPuzzleRowTest, ItsSignGoesBackToTheLakeAndTheRowKeepsItsPlace)
{
    const PuzzleCase& puzzle = GetParam();
    const std::string place = std::string("puzzle") + puzzle.name;
    GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(openFromTheLake(harness, puzzle.savedPlace, puzzle.name));
    harness.moveMouse(790, 300);
    harness.step();
    EXPECT_TRUE(demostart::isWood(harness.drawPicture().at(kBackWoodX, kBackWoodY)))
        << "the sign back to the lake";

    const std::size_t left = harness.log().size();
    puzzlemouse::click(harness, 1, kBackX, kBackY);
    ASSERT_TRUE(demostart::waitForLoaded(harness, [&] {
        return harness.log().find(testgame::comingLine("Lake"), left) != std::string::npos;
    })) << harness.log();
    ASSERT_TRUE(demostart::waitForScene(harness, "Lake"));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Puzzles action=\"" + place + "\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Evening action=\"showLake\" nextAction=\"showNightfall\""),
              std::string::npos)
        << saved;

    harness.step();
    puzzlemouse::click(harness, 1, puzzlemouse::kSignX, puzzlemouse::kSignY);
    ASSERT_TRUE(demostart::waitForScene(harness, puzzle.name));
    const std::string log = harness.log();
    EXPECT_EQ(troubleIn(log, 0), "");
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoPuzzleRowTest,
    ::testing::Values(PuzzleCase{"Chart", nullptr, "puzzleLantern", "Lantern",
                                 [] { return std::make_unique<ChartPlayer>(); }},
                      PuzzleCase{"Lantern", "puzzleLantern", "puzzleCompass", "Compass",
                                 [] { return std::make_unique<LanternPlayer>(); }},
                      PuzzleCase{"Compass", "puzzleCompass", "puzzleTiles", "Tiles",
                                 [] { return std::make_unique<CompassPlayer>(); }},
                      PuzzleCase{"Tiles", "puzzleTiles", "puzzlePipes", "Pipes",
                                 [] { return std::make_unique<TilesPlayer>(); }},
                      PuzzleCase{"Pipes", "puzzlePipes", "puzzleHarbour", "Harbour",
                                 [] { return std::make_unique<PipesPlayer>(); }},
                      PuzzleCase{"Harbour", "puzzleHarbour", "puzzlesDone", "Lake",
                                 [] { return std::make_unique<HarbourPlayer>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A game quit in the row of puzzles: the place the row stands at, and the
// scene "Play" comes back to.
struct QuitInTheRow {
    const char* place;
    const char* scene;
};

void PrintTo(const QuitInTheRow& quit, std::ostream* out)
{
    *out << quit.place;
}

class DemoPuzzleResumeTest : public ::testing::TestWithParam<QuitInTheRow> {};

// "Play" goes on in the puzzle where the row stands, and once the whole
// row was solved, back at the lake.
TEST_P(DemoPuzzleResumeTest, PlayComesBackWhereTheRowStands)
{
    GameHarness harness(DEMO_DIR);
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Evening action=\"inPuzzles\" nextAction=\"showLake\" diffLevel=\"0\" "
        "tutorialLevel=\"1\" />\n"
        "        <Puzzles action=\"" +
            std::string(GetParam().place) +
            "\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
            "    </State>\n");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, GetParam().scene));
    EXPECT_EQ(troubleIn(harness.log(), 0), "");
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoPuzzleResumeTest,
                         ::testing::Values(QuitInTheRow{"puzzleCompass", "Compass"},
                                           QuitInTheRow{"puzzlesDone", "Lake"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The harbour seen from above: the boat where it starts and the two jetties
// lie in the water, which shows all round them.
TEST(DemoHarbourTest, TheBoatAndTheJettiesLieInTheWater)
{
    GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(openFromTheLake(harness, "puzzleHarbour", "Harbour"));
    harness.moveMouse(790, 590);
    harness.step();
    const testsupport::GamePicture picture = harness.drawPicture();
    const auto isWater = [](const testsupport::Rgb& rgb) {
        return rgb.g > rgb.r + 25 && rgb.b > rgb.r + 30;
    };
    // The hull (64 by 64, held by its middle), the long and the short jetty
    // (24 wide), each with a ring of 6 pixels round it.
    const demostart::Area pieces[] = {
        {568, 268, 631, 331}, {330, 100, 353, 299}, {330, 400, 353, 519}};
    for (const demostart::Area& piece : pieces) {
        SCOPED_TRACE(::testing::PrintToString(piece));
        const demostart::Area ring = piece.grown(6);
        int dry = 0;
        int looked = 0;
        for (int x = ring.left; x <= ring.right; ++x) {
            for (const int y : {ring.top, ring.bottom}) {
                ++looked;
                if (!isWater(picture.at(x, y))) ++dry;
            }
        }
        for (int y = ring.top; y <= ring.bottom; ++y) {
            for (const int x : {ring.left, ring.right}) {
                ++looked;
                if (!isWater(picture.at(x, y))) ++dry;
            }
        }
        EXPECT_EQ(dry, 0) << "of " << looked << " pixels round it";
    }
    harness.finish();
}

// Once the whole row has been solved, the sign starts it again, and the
// profile keeps the new place.
TEST(DemoPuzzleRowAgainTest, AfterTheLastPuzzleTheSignStartsTheRowAgain)
{
    GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(openFromTheLake(harness, "puzzlesDone", "Chart"));
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find("<Puzzles action=\"puzzleChart\""), std::string::npos) << saved;
    harness.finish();
}

// A puzzle of the row whose node file lost what it needs to be solved, and
// what comes in its place.
struct UnsolvableCase {
    const char* name;
    // The text of its node file replaced, and by what.
    const char* from;
    const char* to;
    // The row's place that the profile holds (none: a new player).
    const char* savedPlace;
    // The ERROR line naming what it lacks.
    const char* error;
    // The puzzle that comes instead, and the row's place then.
    const char* next;
    const char* placeAfter;
    // The least size of the outline that shows, in the mark colour, where
    // things go in that puzzle: the lantern's, or the boat's berth.
    int markWidth;
    int markHeight;
};

void PrintTo(const UnsolvableCase& puzzle, std::ostream* out)
{
    *out << puzzle.name;
}

class DemoUnsolvablePuzzleTest : public ::testing::TestWithParam<UnsolvableCase> {};

// The lake's sign never shows the player a puzzle that cannot be solved:
// the row goes on with the next one, which the window shows, and keeps its
// place there; the log names what the puzzle lacks.
TEST_P(DemoUnsolvablePuzzleTest, TheRowPassesOverItToTheNextPuzzle)
{
    const UnsolvableCase& puzzle = GetParam();
    const attic::GameCopy demo(DEMO_DIR);
    demo.replace(std::string("data/scenes/puzzles/init_") + puzzle.name + ".xml", puzzle.from,
                 puzzle.to);
    GameHarness harness(demo.folder());
    ASSERT_TRUE(openFromTheLake(harness, puzzle.savedPlace, puzzle.next));
    harness.moveMouse(790, 300);
    harness.step();

    const puzzlemouse::Found marks = puzzlemouse::findColour(
        harness.drawPicture(), puzzlemouse::kWindow, puzzlemouse::kMarkColour);
    EXPECT_GE(marks.bounds.width(), puzzle.markWidth) << puzzle.next << " shows where things go";
    EXPECT_GE(marks.bounds.height(), puzzle.markHeight) << puzzle.next << " shows where things go";
    const std::string log = harness.log();
    EXPECT_EQ(log.find(testgame::comingLine(puzzle.name)), std::string::npos) << log;
    EXPECT_TRUE(
        harness.logHas(std::string("puzzles: ") + puzzle.name + " cannot be solved, passed over"))
        << log;
    const std::string trouble = troubleIn(log, 0);
    std::istringstream lines(trouble);
    int errors = 0;
    for (std::string line; std::getline(lines, line); ++errors) {
        EXPECT_NE(line.find("[ERROR]"), std::string::npos) << line;
        EXPECT_NE(line.find(puzzle.error), std::string::npos) << line;
    }
    EXPECT_GE(errors, 1) << log;
    const std::string saved = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(saved.find(std::string("<Puzzles action=\"") + puzzle.placeAfter + "\""),
              std::string::npos)
        << saved;
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoUnsolvablePuzzleTest,
    ::testing::Values(
        UnsolvableCase{
            "Chart", "<Canvas name=\"Map\" resource=\"CHART\" x=\"240\" y=\"190\"/>", "", nullptr,
            "DragWidgetDraw Chart: no Canvas to reveal under the first, it cannot be solved",
            "Lantern", "puzzleLantern", 40, 150},
        UnsolvableCase{"Pipes", "<ExpressionNode name=\"I\"><Sprite name=\"A1\"",
                       "<ExpressionNode name=\"0\"><Sprite name=\"A1\"", "puzzlePipes",
                       "DragWidgetClickRotPipeline Pipes: no pipe piece in its input cell 0, it "
                       "cannot be solved",
                       "Harbour", "puzzleHarbour", 40, 20}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
