#pragma once

#include <string>
#include <vector>

// The flow through a grid of pipe pieces: a flood that enters the input
// cell from the input direction and runs through every connected opening.
// Sides are 0 left, 1 up, 2 right, 3 down; a pipe type is the 4-bit set of
// its open sides before its piece is turned, and a piece turned by
// orientation quarter turns has side k of its type at side k + orientation.
struct PipeGrid {
    enum Side { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3 };
    enum PipeType { NO_PIPE = 0, PIPE_X = 15, PIPE_T = 7, PIPE_L = 9, PIPE_I = 10 };

    struct Cell {
        int type = NO_PIPE;
        int orientation = 0;
        // A turning piece takes no flow.
        bool turning = false;
    };
    struct Flow {
        // Whether the input cell took the flow.
        bool accepted = false;
        std::vector<bool> filled;
        // Per cell, the 4-bit set of sides of the unturned piece where the
        // flow runs out.
        std::vector<int> leaks;
        // The flow was taken and every cell with a pipe is filled without
        // leaks.
        bool solved = false;
    };

    int gridX = 0;
    int gridY = 0;
    // Cell index = column + row * gridX; cells beyond the vector have no pipe.
    std::vector<Cell> cells;
    int inputCell = 0;
    int inputDirection = 0;
    int outputCell = 0;
    int outputDirection = 0;

    // "X", "T", "L", "I"; any other name is no pipe.
    static int typeFromName(const std::string& name);
    // The open sides of a type turned by orientation (any integer).
    static int turnedSides(int type, int orientation);
    // An empty grid (a size of 0) gives no flow and is not solved.
    Flow flow() const;

private:
    bool flood(int column, int row, int direction, Flow& flow) const;
};
