// Puzzles as the player meets them: each scene shuffles its pieces when it
// comes on, and right clicks through the game's event pump solve it.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/PuzzleMouse.h"

#include "app/Game.h"
#include "engine/KrEngine.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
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

template <class Puzzle>
Puzzle* openPuzzle(testsupport::GameHarness& harness, const std::string& scene, const std::string& name)
{
    if (!harness.callLua("showScene", scene)) return nullptr;
    if (!harness.stepUntilLogged(testgame::comingLine(scene), 150)) return nullptr;
    harness.step(20);
    Scene* active = harness.game().getSceneManager()->getActiveScene();
    return active ? dynamic_cast<Puzzle*>(active->getNodeByName(name)) : nullptr;
}

int timesLogged(const testsupport::GameHarness& harness, const std::string& text)
{
    const std::string log = harness.log();
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// The collision puzzle's solid block and wall (art/make_art.py).
constexpr testsupport::Rgb kSolidColour{120, 120, 130};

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

TEST(PuzzleSceneTest, DraggingRoundTheDialTurnsItUpright)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetRot>(harness, "Dial", "Dial");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    KrImNode* face = puzzle->sensors().at(0).node;
    const float turn = tarnsel::wrapAngle(face->RotZ(0));
    // Round the dial's middle, by the turn backwards.
    puzzlemouse::dragRound(harness, 400, 300, 80, -turn);
    EXPECT_EQ(face->RotZ(0), 0.0f) << "the turn was " << turn;
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

TEST(PuzzleSceneTest, DroppingThePieceNearItsPlaceSnapsItInAndSolvesTheAssembly)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetClickRot>(harness, "Assembly", "Assembly");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    KrImNode* piece = puzzle->sensors().at(0).node;
    const int x = static_cast<int>(piece->X(0));
    const int y = static_cast<int>(piece->Y(0));
    ASSERT_GE(x, 450) << "shuffled to the right";
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f);

    puzzlemouse::Points points{{x + 30, y + 30}};
    puzzlemouse::line(points, x + 30, y + 30, 236, 322);
    puzzlemouse::drag(harness, points);
    EXPECT_EQ(piece->X(0), 200.0f);
    EXPECT_EQ(piece->Y(0), 300.0f);
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

TEST(PuzzleSceneTest, SteeringTheBlockRoundTheWallSolvesTheCollisionPuzzle)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetCollide>(harness, "Collision", "Collision");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    KrImNode* block = harness.game().getSceneManager()->getActiveScene()->getNodeByName("Block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->X(0), 500.0f);
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f);

    // Straight left the wall stops it.
    puzzlemouse::Points points{{520, 320}};
    puzzlemouse::line(points, 520, 320, 320, 320);
    puzzlemouse::drag(harness, points);
    EXPECT_EQ(block->X(0), 440.0f) << "against the wall's right side";
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f);

    // Up over the wall's top, left, and down to its place.
    points = {{460, 320}};
    puzzlemouse::line(points, 460, 320, 460, 180);
    puzzlemouse::line(points, 460, 180, 320, 180);
    puzzlemouse::line(points, 320, 180, 322, 318);
    puzzlemouse::drag(harness, points);
    EXPECT_EQ(block->X(0), 300.0f);
    EXPECT_EQ(block->Y(0), 300.0f);
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

// The collision puzzle enters the tree twice while its scene loads (its
// Include loads it aside and then hangs it in place), and its scene is kept
// when left: each time the block must still belong where the file puts it.
TEST(PuzzleSceneTest, APersistentPuzzleIsNotSolvedWhenShownNorWhenShownAgain)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetCollide>(harness, "Collision", "Collision");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f) << "solved without a move";

    // Away to another puzzle and back, the block left where it started: the
    // scene is kept, so the same puzzle comes again.
    ASSERT_TRUE(harness.callLua("showScene", "Dial"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::comingLine("Dial"), 150)) << harness.log();
    ASSERT_TRUE(harness.callLua("showScene", "Collision"));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return timesLogged(harness, testgame::comingLine("Collision")) == 2; }, 150))
        << harness.log();
    harness.step(20);
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getNodeByName("Collision"), puzzle);

    testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(520, 320), kSolidColour))
        << "the block right of the wall";
    EXPECT_FALSE(testgame::isColour(picture.at(320, 320), kSolidColour))
        << "its place left of the wall";
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f) << "solved without a move";

    // Over the wall's top to the place the scene file gives it.
    puzzlemouse::Points points{{520, 320}};
    puzzlemouse::line(points, 520, 320, 520, 180);
    puzzlemouse::line(points, 520, 180, 320, 180);
    puzzlemouse::line(points, 320, 180, 322, 318);
    puzzlemouse::drag(harness, points);
    picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(320, 320), kSolidColour));
    EXPECT_FALSE(testgame::isColour(picture.at(520, 320), kSolidColour));
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

// A piece hidden while its puzzle enters the tree again (as an included
// puzzle does) is no piece to move while hidden, but its place stays where
// the scene file puts it: shown again, entered again and with its scene back,
// it is not in place where it stands.
TEST(PuzzleSceneTest, APieceHiddenWhileThePuzzleEntersTheTreeAgainKeepsItsPlace)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetCollide>(harness, "Collision", "Collision");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    KrImNode* block = harness.game().getSceneManager()->getActiveScene()->getNodeByName("Block");
    ASSERT_NE(block, nullptr);
    const auto enterAgain = [&] {
        KrNodeTree* tree = harness.game().getEngine()->Tree();
        KrImNode* parent = puzzle->Parent();
        ASSERT_TRUE(tree->RemoveNode(puzzle));
        ASSERT_TRUE(tree->AddNode(parent, puzzle));
        harness.step();
    };

    block->SetVisible(false, KR_ALL_WINDOWS);
    harness.step();
    EXPECT_FALSE(testgame::isColour(harness.drawPicture().at(520, 320), kSolidColour)) << "hidden";
    enterAgain();
    block->SetVisible(true, KR_ALL_WINDOWS);
    enterAgain();
    // Away to another puzzle and back: the scene checks the puzzle again.
    ASSERT_TRUE(harness.callLua("showScene", "Dial"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::comingLine("Dial"), 150)) << harness.log();
    ASSERT_TRUE(harness.callLua("showScene", "Collision"));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return timesLogged(harness, testgame::comingLine("Collision")) == 2; }, 150))
        << harness.log();
    harness.step(20);

    testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(520, 320), kSolidColour))
        << "the block right of the wall";
    EXPECT_FALSE(testgame::isColour(picture.at(320, 320), kSolidColour))
        << "its place left of the wall";
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f) << "solved without a move";

    puzzlemouse::Points points{{520, 320}};
    puzzlemouse::line(points, 520, 320, 520, 180);
    puzzlemouse::line(points, 520, 180, 320, 180);
    puzzlemouse::line(points, 320, 180, 322, 318);
    puzzlemouse::drag(harness, points);
    picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(320, 320), kSolidColour)) << "steered to its place";
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    harness.finish();
}

TEST(PuzzleSceneTest, PaintingThePadAllOverRevealsItsPicture)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetDraw>(harness, "Drawing", "Drawing");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    ASSERT_EQ(puzzle->layers().size(), 2u);
    ASSERT_EQ(puzzle->brushIndex(), 1);
    EXPECT_EQ(puzzle->handler()->Var(0), 0.0f);

    // Strokes across the pad 16 rows apart: the brush is 24 across.
    for (int y = 250; y <= 350; y += 16) {
        puzzlemouse::Points points{{300, y}};
        puzzlemouse::line(points, 300, y, 500, y, 10);
        points.emplace_back(300, y);
        puzzlemouse::drag(harness, points);
    }
    harness.step(3);
    EXPECT_GT(puzzle->handler()->Var(0), 0.99f);
    harness.finish();
}

// What the brush does shows in the next frame, on canvases the screen has
// shown before: the plain brush's paint where it went, then the hidden
// picture where the revealing brush went, the paint staying where it was.
TEST(PuzzleSceneTest, PaintAndRevealShowWhereTheBrushWent)
{
    constexpr testsupport::Rgb kBrushColour{200, 40, 40};
    constexpr testsupport::Rgb kSecretColour{30, 170, 60};
    const auto stroke = [](testsupport::GameHarness& harness, int y) {
        puzzlemouse::Points points{{320, y}};
        puzzlemouse::line(points, 320, y, 480, y);
        puzzlemouse::drag(harness, points);
    };
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    auto* puzzle = openPuzzle<DragWidgetDraw>(harness, "Drawing", "Drawing");
    ASSERT_NE(puzzle, nullptr) << harness.log();
    testsupport::GamePicture picture = harness.drawPicture();
    for (int y : {270, 320}) {
        EXPECT_FALSE(testgame::isColour(picture.at(400, y), kBrushColour)) << y;
        EXPECT_FALSE(testgame::isColour(picture.at(400, y), kSecretColour)) << y;
    }

    puzzle->handler()->SetVar(DragWidget::STATE, 0.0f);
    stroke(harness, 270);
    picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(400, 270), kBrushColour));
    EXPECT_FALSE(testgame::isColour(picture.at(400, 320), kBrushColour));

    puzzle->handler()->SetVar(DragWidget::STATE, 1.0f);
    stroke(harness, 320);
    harness.step(2);
    picture = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(picture.at(400, 320), kSecretColour));
    EXPECT_TRUE(testgame::isColour(picture.at(400, 270), kBrushColour));
    harness.finish();
}

}  // namespace
