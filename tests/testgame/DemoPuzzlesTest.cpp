// The demo's puzzles as a player meets them: the lake's "Puzzles" sign
// opens them one after the other, each is solved with the mouse through the
// game's event pump and reports "Solved" to its scene, and after the last
// the story goes on at the lake.
#include "tests/testgame/PuzzleMouse.h"
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/tarnsel/Angle.h"
#include "puzzles/DragWidgetClickRotPipeline.h"
#include "puzzles/DragWidgetCollide.h"
#include "puzzles/DragWidgetDraw.h"
#include "scenes/ExpressionNode.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <string>
#include <vector>

namespace {

using puzzlemouse::Points;

class DemoPuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.start()); }
    void TearDown() override { harness.finish(); }

    // Waits for the puzzle scene to come on and finds its puzzle node.
    template <class Puzzle>
    Puzzle* reach(const std::string& scene)
    {
        // Its vaults load on the loader thread in real time.
        if (!demostart::waitForLoadedLine(harness, testgame::comingLine(scene))) return nullptr;
        harness.step(40);
        Scene* active = harness.game().getSceneManager()->getActiveScene();
        return active ? dynamic_cast<Puzzle*>(active->getNodeByName(scene)) : nullptr;
    }

    bool reported(const std::string& scene)
    {
        return harness.stepUntilLogged("puzzle " + scene + ": Solved", 50);
    }

    testsupport::GameHarness harness{DEMO_DIR};
};

TEST_F(DemoPuzzlesTest, TheSignOpensEachPuzzleInTurnAndEachIsSolvedWithTheMouse)
{
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    puzzlemouse::click(harness, 1, 485, 560);

    // The chart: strokes across the fog, 16 rows apart (the brush is solid
    // 22 across).
    auto* chart = reach<DragWidgetDraw>("Chart");
    ASSERT_NE(chart, nullptr) << harness.log();
    for (int y = 190; y <= 410; y += 16) {
        Points points{{240, y}};
        puzzlemouse::line(points, 240, y, 560, y, 10);
        points.emplace_back(240, y);
        puzzlemouse::drag(harness, points);
    }
    ASSERT_TRUE(reported("Chart")) << harness.log();

    // Once a puzzle has reported, its scene fades out and is deleted: the
    // puzzle is only read before.
    // The lantern: each piece dragged from its middle to its place; a piece
    // under another may be grabbed by mistake, so until all are in place.
    auto* lantern = reach<DragWidgetClickRot>("Lantern");
    ASSERT_NE(lantern, nullptr) << harness.log();
    const std::vector<DragWidget::Sensor> pieces = lantern->sensors();
    for (int round = 0; round < 6 && !harness.logHas("puzzle Lantern: Solved"); ++round) {
        for (const DragWidget::Sensor& sensor : pieces) {
            KrImNode* piece = sensor.node;
            const KrTransform* start = lantern->startTransform(piece);
            const int half = piece->NodeName() == "Glass" ? 45 : 20;
            const int x = static_cast<int>(piece->X(0)) + 60;
            const int y = static_cast<int>(piece->Y(0)) + half;
            if (x == static_cast<int>(start->x) + 60 && y == static_cast<int>(start->y) + half)
                continue;
            Points points{{x, y}};
            puzzlemouse::line(points, x, y, static_cast<int>(start->x) + 65,
                              static_cast<int>(start->y) + half + 4);
            puzzlemouse::drag(harness, points);
        }
    }
    ASSERT_TRUE(reported("Lantern")) << harness.log();

    // The compass: dragged round its middle by its turn, backwards.
    auto* compass = reach<DragWidgetRot>("Compass");
    ASSERT_NE(compass, nullptr) << harness.log();
    const float turn = tarnsel::wrapAngle(compass->sensors().at(0).node->RotZ(0));
    puzzlemouse::dragRound(harness, 400, 320, 80, -turn);
    EXPECT_EQ(compass->solvedNode()->Var(0), 1.0f) << "the turn was " << turn;
    ASSERT_TRUE(reported("Compass")) << harness.log();

    // The tiles: right clicks turn each on until it is upright.
    auto* tiles = reach<DragWidgetClickRot>("Tiles");
    ASSERT_NE(tiles, nullptr) << harness.log();
    for (const DragWidget::Sensor& sensor : tiles->sensors()) {
        const int turns = (4 - tiles->orientation(sensor.node) % 4) % 4;
        for (int t = 0; t < turns; ++t)
            puzzlemouse::click(harness, 3, static_cast<int>(sensor.node->X(0)),
                               static_cast<int>(sensor.node->Y(0)));
    }
    ASSERT_TRUE(reported("Tiles")) << harness.log();

    // The pipes: the straight ones lie across, the bends turn the flow
    // down and then right.
    auto* pipes = reach<DragWidgetClickRotPipeline>("Pipes");
    ASSERT_NE(pipes, nullptr) << harness.log();
    const int wanted[] = {1, 0, -1, -1, 2, 1};
    for (int cell = 0; cell < 6; ++cell) {
        KrImNode* piece = pipes->sensors().at(static_cast<std::size_t>(cell)).node;
        const int period = cell == 0 || cell == 5 ? 2 : 4;
        for (int t = 0; wanted[cell] >= 0 && t < 4 &&
                        (pipes->orientation(piece) % period + period) % period != wanted[cell];
             ++t)
            puzzlemouse::click(harness, 3, static_cast<int>(piece->X(0)),
                               static_cast<int>(piece->Y(0)));
    }
    EXPECT_EQ(pipes->solvedNode()->Var(0), 1.0f);
    ASSERT_TRUE(reported("Pipes")) << harness.log();

    // The harbour: the boat through the gap between the jetties to its
    // berth.
    auto* harbour = reach<DragWidgetCollide>("Harbour");
    ASSERT_NE(harbour, nullptr) << harness.log();
    Points points{{600, 300}};
    puzzlemouse::line(points, 600, 300, 450, 350);
    puzzlemouse::line(points, 450, 350, 200, 350);
    puzzlemouse::line(points, 200, 350, 155, 304);
    puzzlemouse::drag(harness, points);
    EXPECT_EQ(harbour->solvedNode()->Var(0), 1.0f);
    ASSERT_TRUE(reported("Harbour")) << harness.log();

    // The story goes on where it was.
    EXPECT_TRUE(demostart::waitForLoadedLine(harness, "scene Lake on screen"));
    EXPECT_FALSE(harness.logHas("[ERROR]")) << harness.log();
}

}  // namespace
