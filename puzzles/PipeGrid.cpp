#include "puzzles/PipeGrid.h"

namespace {

// Orientations turn both ways: the remainder is taken into 0 .. n - 1.
int positiveModulo(int value, int n)
{
    const int r = value % n;
    return r < 0 ? r + n : r;
}

}  // namespace

int PipeGrid::typeFromName(const std::string& name)
{
    if (name == "X") return PIPE_X;
    if (name == "T") return PIPE_T;
    if (name == "L") return PIPE_L;
    if (name == "I") return PIPE_I;
    return NO_PIPE;
}

int PipeGrid::turnedSides(int type, int orientation)
{
    int sides = 0;
    for (int k = 0; k < 4; ++k)
        if (type & (1 << k)) sides |= 1 << positiveModulo(k + orientation, 4);
    return sides;
}

PipeGrid::Flow PipeGrid::flow() const
{
    Flow result;
    if (gridX <= 0 || gridY <= 0) return result;
    const int count = gridX * gridY;
    result.filled.assign(static_cast<std::size_t>(count), false);
    result.leaks.assign(static_cast<std::size_t>(count), 0);
    if (inputCell < 0 || inputCell >= count) return result;
    result.accepted = flood(inputCell % gridX, inputCell / gridX, inputDirection, result);
    result.solved = result.accepted;
    for (int i = 0; i < count && result.solved; ++i) {
        const bool pipe = i < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(i)].type != NO_PIPE;
        if (pipe && (!result.filled[static_cast<std::size_t>(i)] || result.leaks[static_cast<std::size_t>(i)] != 0))
            result.solved = false;
    }
    return result;
}

bool PipeGrid::flood(int column, int row, int direction, Flow& flow) const
{
    if (column < 0 || row < 0 || column >= gridX || row >= gridY) return false;
    const int index = column + row * gridX;
    if (index >= static_cast<int>(cells.size())) return false;
    const Cell& cell = cells[static_cast<std::size_t>(index)];
    const int entry = positiveModulo(direction + 2, 4);
    if (cell.turning) return false;
    const int sides = turnedSides(cell.type, cell.orientation);
    if (!(sides & (1 << entry))) return false;
    if (flow.filled[static_cast<std::size_t>(index)]) return true;
    flow.filled[static_cast<std::size_t>(index)] = true;
    static const int stepX[4] = {-1, 0, 1, 0};
    static const int stepY[4] = {0, -1, 0, 1};
    for (int k = 0; k < 4; ++k) {
        if (k == entry || !(sides & (1 << k))) continue;
        if (flood(column + stepX[k], row + stepY[k], k, flow)) continue;
        if (index == outputCell && k == outputDirection) continue;
        flow.leaks[static_cast<std::size_t>(index)] |= 1 << positiveModulo(k + 4 - cell.orientation, 4);
    }
    return true;
}
