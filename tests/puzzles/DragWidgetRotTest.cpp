// The rotation puzzles: pieces near upright snap to it; click turns by
// steps; "Solved" tells when every piece is in place.
#include "puzzles/DragWidgetClickRot.h"
#include "puzzles/DragWidgetRot.h"

#include "engine/tarnsel/Angle.h"
#include "engine/tarnsel/Random.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A 40-wide piece centred on (x, y), so that turning keeps it under the mouse.
std::string piece(const std::string& name, int x, int y)
{
    return "<Polygon name='" + name + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' path='-20,-20,20,-20,20,20,-20,20'/>";
}

struct RotCase {
    float rotation;
    bool matches;
    float after;
};

TEST(DragWidgetRotTest, PiecesWithinTheToleranceOfUprightMatch)
{
    const std::vector<RotCase> cases = {
        {0.05f, true, 0.0f}, {-0.1f, true, 0.0f}, {6.25f, true, 0.0f}, {0.5f, false, 0.5f}, {3.0f, false, 3.0f}};
    for (const RotCase& c : cases) {
        puzzletest::PuzzleTree tree;
        auto* puzzle = tree.load<DragWidgetRot>("<DragWidgetRot name='P' tolerance='0.1' brightenMismatched='40'>" +
                                                piece("A", 100, 100) + "</DragWidgetRot>");
        ASSERT_NE(puzzle, nullptr);
        KrImNode* a = tree.find("A");
        a->SetRotZ(c.rotation, KR_ALL_WINDOWS);
        EXPECT_EQ(puzzle->checkAll(), c.matches) << c.rotation;
        EXPECT_NEAR(a->RotZ(0), c.after, 1e-5f) << c.rotation;
        EXPECT_EQ(puzzle->solvedNode()->Var(0), c.matches ? 1.0f : 0.0f);
        EXPECT_EQ(a->CTransform(0).IsIdentity(), c.matches) << "mismatched pieces are tinted";
    }
}

TEST(DragWidgetRotTest, InSequenceAWrongPieceMakesTheLaterOnesWrong)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetRot>("<DragWidgetRot name='P' sequentMatch='1' brightenMismatched='40'>" +
                                            piece("A", 100, 100) + piece("B", 200, 100) + "</DragWidgetRot>");
    tree.find("A")->SetRotZ(1.0f, KR_ALL_WINDOWS);
    EXPECT_FALSE(puzzle->checkAll());
    EXPECT_FALSE(tree.find("A")->CTransform(0).IsIdentity());
    EXPECT_FALSE(tree.find("B")->CTransform(0).IsIdentity());
}

TEST(DragWidgetRotTest, FourRightClicksBringAPieceRoundAndFourLeftClicksToo)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P'>" + piece("A", 100, 100) +
                                                 piece("B", 200, 100) + "</DragWidgetClickRot>");
    ASSERT_NE(puzzle, nullptr);
    KrImNode* a = tree.find("A");
    for (int i = 0; i < 3; ++i) tree.click(3, 100, 100);
    EXPECT_EQ(puzzle->orientation(a), 3);
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f);
    tree.click(3, 100, 100);
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    for (int i = 0; i < 4; ++i) {
        tree.click(1, 100, 100);
        EXPECT_EQ(puzzle->solvedNode()->Var(0), i == 3 ? 1.0f : 0.0f) << i;
    }
    EXPECT_EQ(puzzle->orientation(a), 0);
    EXPECT_NEAR(a->RotZ(0), 0.0f, 1e-5f);
}

// Watches the "Solved" node and records its variable 0 at every change.
class SolvedWatch : public KrImNode {
public:
    void DependencyChanged(KrImNode* source) override { seen.push_back(source->ToExpressionNode()->Var(0)); }
    std::vector<float> seen;
};

TEST(DragWidgetRotTest, APieceStillTurningIsNotInPlace)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P' relaxAniPeriod='0.2'>" +
                                                 piece("A", 100, 100) + "</DragWidgetClickRot>");
    KrImNode* a = tree.find("A");
    puzzle->setOrientation(a, 3);
    a->SetRotZ(3 * 1.5707964f, KR_ALL_WINDOWS);
    puzzle->checkAll();
    auto* watch = new SolvedWatch();
    addNode(watch, nullptr);
    KrImNode::AddDependent(watch, puzzle->solvedNode());

    tree.click(3, 100, 100);
    EXPECT_TRUE(puzzle->isTurning(a));
    ASSERT_FALSE(watch->seen.empty());
    EXPECT_EQ(std::count(watch->seen.begin(), watch->seen.end(), 1.0f), 0)
        << "the turn's start reported the puzzle solved";
    for (int i = 0; i < 5; ++i) puzzle->UpdateAnimation(0.05f);
    EXPECT_FALSE(puzzle->isTurning(a));
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
    EXPECT_NEAR(a->RotZ(0), 4 * 1.5707964f, 1e-4f);
}

// A turn of 1e20 s would never end, and the piece would never count as in
// place.
TEST(DragWidgetRotTest, ATurnBeyondTenSecondsIsTakenAsTenWithAWarning)
{
    puzzletest::PuzzleTree tree;
    testing::internal::CaptureStdout();
    auto* puzzle =
        tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P' relaxAniPeriod='1e20'>" +
                                      piece("A", 100, 100) + "</DragWidgetClickRot>");
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "element <DragWidgetClickRot> attribute <relaxAniPeriod> = <1e20> is outside 0 "
                  "to 10, 10 taken"),
              std::string::npos);
    KrImNode* a = tree.find("A");
    puzzle->setOrientation(a, 3);
    a->SetRotZ(3 * 1.5707964f, KR_ALL_WINDOWS);
    puzzle->checkAll();
    tree.click(3, 100, 100);
    for (int i = 0; i < 190; ++i) puzzle->UpdateAnimation(0.05f);
    EXPECT_TRUE(puzzle->isTurning(a));
    for (int i = 0; i < 20; ++i) puzzle->UpdateAnimation(0.05f);
    EXPECT_FALSE(puzzle->isTurning(a));
    EXPECT_EQ(puzzle->solvedNode()->Var(0), 1.0f);
}

TEST(DragWidgetRotTest, AClickDuringATurnReplacesItWithoutAPulse)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P' relaxAniPeriod='0.2'>" +
                                                 piece("A", 100, 100) + "</DragWidgetClickRot>");
    KrImNode* a = tree.find("A");
    auto* watch = new SolvedWatch();
    addNode(watch, nullptr);
    KrImNode::AddDependent(watch, puzzle->solvedNode());
    tree.click(3, 100, 100);
    ASSERT_NE(a->GetAnimation(), nullptr);
    const std::size_t changesAfterFirst = watch->seen.size();
    tree.click(3, 100, 100);
    EXPECT_NE(a->GetAnimation(), nullptr);
    EXPECT_EQ(puzzle->orientation(a), 2);
    // The second turn's check changes "Solved" once; a pulse would add two.
    EXPECT_EQ(watch->seen.size(), changesAfterFirst + 1);
}

TEST(DragWidgetRotTest, ADroppedPieceSnapsHomeUnlessTheBoundsForbid)
{
    for (const bool bounded : {false, true}) {
        puzzletest::PuzzleTree tree;
        const std::string bounds = bounded ? "<Bounds xPosRange='102,300' yPosRange='0,600'/>" : "";
        auto* puzzle = tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P' type='PAN' snapAbsolute='5'>" +
                                                     bounds + piece("A", 100, 100) + "</DragWidgetClickRot>");
        KrImNode* a = tree.find("A");
        a->SetPos(103.0f, 100.0f, KR_ALL_WINDOWS);
        EXPECT_EQ(puzzle->checkOne(a), !bounded);
        EXPECT_EQ(a->X(0), bounded ? 103.0f : 100.0f);
    }
}

}  // namespace

namespace {

// Each time the scene comes the pieces are shuffled anew, and what they and
// "Solved" show is the check of that shuffle: the expression nodes' own
// reset on the command comes before it.
TEST(DragWidgetRotTest, ComingOnTheSceneShufflesAndKeepsTheCheck)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetClickRot>(
        "<DragWidgetClickRot name='P' autoHandlers='1' brightenMismatched='40'>" +
        piece("A", 100, 100) + piece("B", 200, 100) + "</DragWidgetClickRot>");
    ASSERT_NE(puzzle, nullptr);
    tarnsel::seedRandom(3);
    std::set<std::vector<int>> shuffles;
    int uprightPieces = 0;
    for (int round = 0; round < 40; ++round) {
        tree.tree().OffsetRoot()->BroadcastCommand("scene_active");
        std::vector<int> orientations;
        for (const DragWidget::Sensor& sensor : puzzle->sensors()) {
            const bool upright = puzzle->isUpright(sensor.node);
            EXPECT_EQ(sensor.handler->Var(DragWidget::STATE), upright ? 1.0f : 0.0f) << round;
            EXPECT_EQ(sensor.node->CTransform(0).IsIdentity(), upright) << round;
            EXPECT_NEAR(tarnsel::wrapAngle(sensor.node->RotZ(0) -
                                           puzzle->orientation(sensor.node) * 1.5707964f),
                        0.0f, 1e-4f);
            uprightPieces += upright ? 1 : 0;
            orientations.push_back(puzzle->orientation(sensor.node));
        }
        shuffles.insert(orientations);
        EXPECT_EQ(puzzle->solvedNode()->Var(0), 0.0f) << round;
    }
    EXPECT_GT(uprightPieces, 0);
    EXPECT_GT(shuffles.size(), 5u);
}

// A shuffle that comes out solved is drawn again: the player never meets a
// puzzle that is solved before a move. Upright within 0.5 is about one turn
// in six, two pieces upright one shuffle in sixteen.
TEST(DragWidgetRotTest, AShuffleNeverComesOutSolved)
{
    const std::string puzzles[] = {
        "<DragWidgetRot name='P' tolerance='0.5'>" + piece("A", 100, 100) + "</DragWidgetRot>",
        "<DragWidgetClickRot name='P'>" + piece("A", 100, 100) + piece("B", 200, 100) +
            "</DragWidgetClickRot>",
    };
    for (const std::string& body : puzzles) {
        puzzletest::PuzzleTree tree;
        auto* puzzle = tree.load<DragWidgetRot>(body);
        ASSERT_NE(puzzle, nullptr);
        tarnsel::seedRandom(11);
        int solved = 0;
        for (int round = 0; round < 100; ++round) {
            tree.tree().OffsetRoot()->BroadcastCommand("scene_active");
            solved += puzzle->solvedNode()->Var(0) != 0.0f ? 1 : 0;
        }
        EXPECT_EQ(solved, 0) << body;
    }
}

// A click puzzle's pieces are upright at whole turns of 1 / orientsNumber:
// without a positive one, pieces never are, and the puzzle says it cannot be
// solved, so that it is not offered to the player. One piece in one
// orientation is dragged, not turned, into place.
TEST(DragWidgetRotTest, AClickPuzzleWithoutOrientationsSaysItCannotBeSolved)
{
    struct Case {
        const char* attributes;
        std::string pieces;
        std::vector<std::string> errors;
        bool canBeSolved;
    };
    const std::string pieces = piece("A", 100, 100) + piece("B", 200, 100);
    const Case cases[] = {
        {"", pieces, {}, true},
        {"orientsNumber='1' type='PAN'", pieces, {}, true},
        {"orientsNumber='0'",
         pieces,
         {"DragWidgetClickRot P: orientsNumber 0 gives its pieces no orientation, it cannot be "
          "solved"},
         false},
        {"orientsNumber='-4'",
         pieces,
         {"DragWidgetClickRot P: orientsNumber -4 gives its pieces no orientation, it cannot be "
          "solved"},
         false},
        {"orientsNumber='0'", "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + (c.pieces.empty() ? ", no piece" : ""));
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        puzzletest::PuzzleTree tree;
        auto* puzzle = tree.load<DragWidgetClickRot>("<DragWidgetClickRot name='P' " +
                                                     std::string(c.attributes) + ">" + c.pieces +
                                                     "</DragWidgetClickRot>");
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(log.linesOf("ERROR"), c.errors);
        EXPECT_EQ(puzzle->canBeSolved(), c.canBeSolved);
    }
}

}  // namespace
