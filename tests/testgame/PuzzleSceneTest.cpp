// Puzzles as the player meets them: each scene shuffles its pieces when it
// comes on, and right clicks through the game's event pump solve it.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "puzzles/DragWidgetClickRotPipeline.h"
#include "scenes/ExpressionNode.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <string>
#include <vector>

namespace {

template <class Puzzle>
Puzzle* openPuzzle(testsupport::GameHarness& harness, const std::string& scene, const std::string& name)
{
    if (!harness.callLua("showScene", scene)) return nullptr;
    if (!harness.stepUntilLogged(testgame::comingLine(scene), 150)) return nullptr;
    harness.step(20);
    Scene* active = harness.game().getSceneManager()->getActiveScene();
    return active ? dynamic_cast<Puzzle*>(active->getNodeByName(name)) : nullptr;
}

void rightClick(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.pressMouse(3, x, y);
    harness.releaseMouse(3, x, y);
    harness.step();
}

TEST(PuzzleSceneTest, TurningThePiecesUprightSolvesTheClickPuzzle)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetClickRot>(harness, "Turns", "Turns");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    ASSERT_EQ(puzzle->sensors().size(), 2u);

    const int columns[] = {300, 400};
    for (int i = 0; i < 2; ++i) {
        KrImNode* piece = puzzle->sensors()[static_cast<std::size_t>(i)].node;
        const int turns = (4 - puzzle->orientation(piece) % 4) % 4;
        for (int t = 0; t < turns; ++t) rightClick(harness, columns[i], 300);
        EXPECT_TRUE(puzzle->isUpright(piece)) << i;
    }
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

TEST(PuzzleSceneTest, LayingBothPipesAcrossLetsTheFlowThrough)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetClickRotPipeline>(harness, "Pipes", "Pipes");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    ASSERT_EQ(puzzle->sensors().size(), 2u);

    const int columns[] = {300, 360};
    for (int i = 0; i < 2; ++i) {
        KrImNode* piece = puzzle->sensors()[static_cast<std::size_t>(i)].node;
        // A straight pipe lies across after an odd number of quarter turns.
        if (puzzle->orientation(piece) % 2 == 0) rightClick(harness, columns[i], 300);
    }
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    EXPECT_EQ(puzzle->lastFlow().filled, (std::vector<bool>{true, true}));
    ExpressionNode* left = puzzle->sensors()[0].node->Parent()->ToExpressionNode();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Var(0), 1.0f);
    harness.finish();
}

}  // namespace
