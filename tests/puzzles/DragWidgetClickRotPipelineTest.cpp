// The pipe puzzle as its scene file sets it up and as it is shuffled when
// the scene comes.
#include "puzzles/DragWidgetClickRotPipeline.h"

#include "engine/tarnsel/Random.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two straight pipes side by side, the flow in from the left into the left
// one and out to the right of the right one: solved when both lie across.
std::string twoPipes(const std::string& input, const std::string& output)
{
    return "<DragWidgetClickRotPipeline name='Pipes'><Solver gridX='2' gridY='1'>" + input +
           output +
           "</Solver>"
           "<ExpressionNode name='I'>" +
           puzzletest::square("Left", 300, 300) +
           "</ExpressionNode>"
           "<ExpressionNode name='I'>" +
           puzzletest::square("Right", 360, 300) + "</ExpressionNode></DragWidgetClickRotPipeline>";
}

const std::string kInput = "<Input sensor='1' dir='2'/>";
const std::string kOutput = "<Output sensor='0' dir='2'/>";

// A quarter of the shuffles would lay both pipes across.
TEST(DragWidgetClickRotPipelineTest, AShuffleNeverComesOutSolved)
{
    puzzletest::PuzzleTree tree;
    auto* puzzle = tree.load<DragWidgetClickRotPipeline>(twoPipes(kInput, kOutput));
    ASSERT_NE(puzzle, nullptr);
    tarnsel::seedRandom(11);
    int solved = 0;
    for (int round = 0; round < 100; ++round) {
        tree.tree().OffsetRoot()->BroadcastCommand("scene_active");
        solved += puzzle->solvedNode()->Var(0) != 0.0f || puzzle->lastFlow().solved ? 1 : 0;
    }
    EXPECT_EQ(solved, 0);
}

struct DirectionCase {
    std::string input;
    std::string output;
    int inputDirection;
    int outputDirection;
    std::string error;
};

// A direction is a side, 0 to 3: any other number would turn the flow
// somewhere unforeseen or make the puzzle unsolvable without a word.
TEST(DragWidgetClickRotPipelineTest, DirectionsOutsideTheFourSidesAreRefused)
{
    const DirectionCase cases[] = {
        {kInput, kOutput, 2, 2, ""},
        {"<Input sensor='1' dir='6'/>", kOutput, 0, 2,
         "DragWidgetClickRotPipeline Pipes: Solver/Input dir 6 is not a side (0 .. 3), ignored"},
        {kInput, "<Output sensor='0' dir='-1'/>", 2, 0,
         "DragWidgetClickRotPipeline Pipes: Solver/Output dir -1 is not a side (0 .. 3), ignored"},
        {"<Input sensor='1' dir='3'/>", "<Output sensor='0' dir='4'/>", 3, 0,
         "DragWidgetClickRotPipeline Pipes: Solver/Output dir 4 is not a side (0 .. 3), ignored"},
    };
    for (const DirectionCase& c : cases) {
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        puzzletest::PuzzleTree tree;
        auto* puzzle = tree.load<DragWidgetClickRotPipeline>(twoPipes(c.input, c.output));
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->grid().inputDirection, c.inputDirection) << c.input;
        EXPECT_EQ(puzzle->grid().outputDirection, c.outputDirection) << c.output;
        const std::vector<std::string> errors = log.linesOf("ERROR");
        EXPECT_EQ(errors,
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
}

// A grid the flow cannot enter never runs: no grid, an input outside it, or
// no pipe in the input cell. The log says what is missing, and the puzzle
// says it cannot be solved, so that it is not offered to the player.
TEST(DragWidgetClickRotPipelineTest, APuzzleTheFlowCannotEnterSaysItCannotBeSolved)
{
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> errors;
        bool canBeSolved;
    };
    const std::string pipes = "<ExpressionNode name='I'>" + puzzletest::square("Left", 300, 300) +
                              "</ExpressionNode><ExpressionNode name='I'>" +
                              puzzletest::square("Right", 360, 300) + "</ExpressionNode>";
    const auto puzzle = [](const std::string& content) {
        return "<DragWidgetClickRotPipeline name='Pipes'>" + content +
               "</DragWidgetClickRotPipeline>";
    };
    const std::string solver = "<Solver gridX='2' gridY='1'>" + kInput + kOutput + "</Solver>";
    const Case cases[] = {
        {"whole", twoPipes(kInput, kOutput), {}, true},
        {"no Solver",
         puzzle(pipes),
         {"DragWidgetClickRotPipeline Pipes: can't find Solver node"},
         false},
        {"no cell",
         puzzle("<Solver gridX='0' gridY='1'>" + kInput + kOutput + "</Solver>" + pipes),
         {"DragWidgetClickRotPipeline Pipes: bad grid 0 x 1"},
         false},
        {"an input outside the grid",
         twoPipes("<Input sensor='5' dir='2'/>", kOutput),
         {"DragWidgetClickRotPipeline Pipes: input or output outside the grid"},
         false},
        {"no pipe in the input cell",
         puzzle(solver + "<ExpressionNode name='0'>" + puzzletest::square("Left", 300, 300) +
                "</ExpressionNode><ExpressionNode name='I'>" +
                puzzletest::square("Right", 360, 300) + "</ExpressionNode>"),
         {"DragWidgetClickRotPipeline Pipes: no pipe piece in its input cell 0, it cannot be "
          "solved"},
         false},
        {"pieces that cannot turn",
         "<DragWidgetClickRotPipeline name='Pipes' orientsNumber='0'>" + solver + pipes +
             "</DragWidgetClickRotPipeline>",
         {"DragWidgetClickRotPipeline Pipes: orientsNumber 0 gives its pieces no orientation, it "
          "cannot be solved"},
         false},
        {"no piece",
         puzzle(solver),
         {"DragWidgetClickRotPipeline Pipes: no pipe piece in its input cell 0, it cannot be "
          "solved"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        puzzletest::PuzzleTree tree;
        auto* loaded = tree.load<DragWidgetClickRotPipeline>(c.body);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(log.linesOf("ERROR"), c.errors);
        EXPECT_EQ(loaded->canBeSolved(), c.canBeSolved);
    }
}

}  // namespace
