// The flow through a grid of pipes: which cells fill, where the flow leaks,
// and when the grid counts as solved.
#include "puzzles/PipeGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FloodCase {
    const char* what;
    int gridX;
    int gridY;
    std::vector<int> types;
    std::vector<int> orientations;
    int inputCell;
    int inputDirection;
    int outputCell;
    int outputDirection;
    std::vector<bool> filled;
    std::vector<int> leaks;
    bool solved;
};

constexpr int X = PipeGrid::PIPE_X;
constexpr int T = PipeGrid::PIPE_T;
constexpr int L = PipeGrid::PIPE_L;
constexpr int I = PipeGrid::PIPE_I;
constexpr int O = PipeGrid::NO_PIPE;
constexpr int LEFT = 1 << PipeGrid::LEFT;
constexpr int UP = 1 << PipeGrid::UP;
constexpr int RIGHT = 1 << PipeGrid::RIGHT;
constexpr int DOWN = 1 << PipeGrid::DOWN;

class PipeGridFloodTest : public testing::TestWithParam<FloodCase> {};

TEST_P(PipeGridFloodTest, FillsLeaksAndSolves)
{
    const FloodCase& c = GetParam();
    PipeGrid grid;
    grid.gridX = c.gridX;
    grid.gridY = c.gridY;
    for (std::size_t i = 0; i < c.types.size(); ++i) grid.cells.push_back({c.types[i], c.orientations[i], false});
    grid.inputCell = c.inputCell;
    grid.inputDirection = c.inputDirection;
    grid.outputCell = c.outputCell;
    grid.outputDirection = c.outputDirection;

    const PipeGrid::Flow flow = grid.flow();
    EXPECT_EQ(flow.filled, c.filled) << c.what;
    EXPECT_EQ(flow.leaks, c.leaks) << c.what;
    EXPECT_EQ(flow.solved, c.solved) << c.what;
}

// Directions name where the flow goes: entering the input going right means
// it comes in through the cell's left side.
INSTANTIATE_TEST_SUITE_P(
    Table, PipeGridFloodTest,
    testing::Values(
        FloodCase{"a straight pipe turned to lie across carries the flow out of the output", 3, 1, {I, I, I}, {1, 1, 1},
                  0, PipeGrid::RIGHT, 2, PipeGrid::RIGHT, {true, true, true}, {0, 0, 0}, true},
        FloodCase{"a straight pipe standing upright refuses the flow coming from the left", 3, 1, {I, I, I}, {1, 0, 1},
                  0, PipeGrid::RIGHT, 2, PipeGrid::RIGHT, {true, false, false}, {UP, 0, 0}, false},
        FloodCase{"left turns give the same sides as right ones: -3 is 1", 3, 1, {I, I, I}, {-3, 5, -1}, 0,
                  PipeGrid::RIGHT, 2, PipeGrid::RIGHT, {true, true, true}, {0, 0, 0}, true},
        FloodCase{"an open end pointing out of the grid leaks", 2, 1, {T, I}, {2, 1}, 0, PipeGrid::RIGHT, 1,
                  PipeGrid::RIGHT, {true, true}, {UP, 0}, false},
        FloodCase{"3 x 2: the flow enters at column 2 of row 1, goes up, left and down again", 3, 2,
                  {O, L, L, O, I, I}, {0, 3, 0, 0, 0, 0}, 5, PipeGrid::UP, 4, PipeGrid::DOWN,
                  {false, true, true, false, true, true}, {0, 0, 0, 0, 0, 0}, true},
        FloodCase{"a cross fed from the left leaks up and down", 3, 3, {O, O, O, I, X, I, O, O, O},
                  {0, 0, 0, 1, 0, 1, 0, 0, 0}, 3, PipeGrid::RIGHT, 5, PipeGrid::RIGHT,
                  {false, false, false, true, true, true, false, false, false}, {0, 0, 0, 0, UP | DOWN, 0, 0, 0, 0},
                  false},
        FloodCase{"an input cell without an opening towards the flow takes nothing", 1, 1, {L}, {0}, 0,
                  PipeGrid::DOWN, 0, PipeGrid::DOWN, {false}, {0}, false},
        FloodCase{"a grid of no columns has no cells and no flow", 0, 2, {}, {}, 0, PipeGrid::RIGHT, 0,
                  PipeGrid::RIGHT, {}, {}, false}));

TEST(PipeGridTest, ATurningPieceTakesNoFlow)
{
    PipeGrid grid;
    grid.gridX = 2;
    grid.gridY = 1;
    grid.cells = {{I, 1, false}, {I, 1, true}};
    grid.inputDirection = PipeGrid::RIGHT;
    grid.outputCell = 1;
    grid.outputDirection = PipeGrid::RIGHT;
    const PipeGrid::Flow flow = grid.flow();
    EXPECT_EQ(flow.filled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(flow.solved);
    grid.cells[1].turning = false;
    EXPECT_TRUE(grid.flow().solved);
}

TEST(PipeGridTest, TypesAreNamedByLetter)
{
    EXPECT_EQ(PipeGrid::typeFromName("X"), 15);
    EXPECT_EQ(PipeGrid::typeFromName("T"), 7);
    EXPECT_EQ(PipeGrid::typeFromName("L"), 9);
    EXPECT_EQ(PipeGrid::typeFromName("I"), 10);
    EXPECT_EQ(PipeGrid::typeFromName("0"), 0);
    EXPECT_EQ(PipeGrid::typeFromName("pipe"), 0);
    EXPECT_EQ(PipeGrid::turnedSides(L, 1), LEFT | UP);
    EXPECT_EQ(PipeGrid::turnedSides(L, -1), DOWN | RIGHT);
}

}  // namespace
