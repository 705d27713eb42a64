// What the puzzles built on the solver base share: a puzzle left without
// pieces by its scene file is over before the player's first move, and the
// log says so once, where its author looks.
#include "puzzles/DragWidgetSolver.h"

#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DragWidgetSolverTest, APuzzleWithoutPiecesIsNamedInTheLogOnce)
{
    struct Case {
        std::string element;
        std::string body;
        std::vector<std::string> warnings;
        float solved;
    };
    const std::string hidden = "<Polygon name='A' x='10' y='10' visible='0' path='0,0,10,0,10,10,0,10'/>";
    const Case cases[] = {
        {"DragWidgetCollide", "", {"DragWidgetCollide P: no piece to put in place, it counts as solved at once"}, 1.0f},
        {"DragWidgetRot", "", {"DragWidgetRot P: no piece to put in place, it counts as solved at once"}, 1.0f},
        {"DragWidgetClickRot", "", {"DragWidgetClickRot P: no piece to put in place, it counts as solved at once"}, 1.0f},
        {"DragWidgetCollide", hidden, {"DragWidgetCollide P: no piece to put in place, it counts as solved at once"}, 1.0f},
        {"DragWidgetCollide", puzzletest::square("A", 10, 10), {}, 1.0f},
        {"DragWidgetRot", puzzletest::square("A", 10, 10), {}, 0.0f},
        // A grid without its input pipe cannot be solved at all, which its
        // own error says.
        {"DragWidgetClickRotPipeline", "", {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + (c.body.empty() ? ", no piece" : ", " + c.body));
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        puzzletest::PuzzleTree tree;
        auto* puzzle = tree.load<DragWidgetSolver>("<" + c.element + " name='P'>" + c.body + "</" + c.element + ">");
        ASSERT_NE(puzzle, nullptr);
        tree.tree().OffsetRoot()->BroadcastCommand("scene_active");
        EXPECT_EQ(log.linesOf("WARNING"), c.warnings);
        EXPECT_EQ(puzzle->solvedNode()->Var(0), c.solved);
    }
}

}  // namespace
