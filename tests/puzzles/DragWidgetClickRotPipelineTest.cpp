// The pipe puzzle as its scene file sets it up and as it is shuffled when
// the scene comes.
#include "puzzles/DragWidgetClickRotPipeline.h"

#include "engine/tarnsel/Random.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
