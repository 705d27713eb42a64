#pragma once

#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Mouse gestures of the puzzle tests, through the game's event pump.
namespace puzzlemouse {

using Points = std::vector<std::pair<int, int>>;

// A left-button press at the first point, the mouse through the others
// with a frame now and then (SDL's queue is short), a release at the last.
inline void drag(testsupport::GameHarness& harness, const Points& points)
{
    harness.moveMouse(points.front().first, points.front().second);
    harness.pressMouse(1, points.front().first, points.front().second);
    harness.step();
    int queued = 0;
    for (const auto& [x, y] : points) {
        harness.moveMouse(x, y);
        if (++queued % 20 == 0) harness.step();
    }
    harness.releaseMouse(1, points.back().first, points.back().second);
    harness.step();
}

// Points every step pixels along the straight line from (x0, y0) to
// (x1, y1), its end included, appended to points.
inline void line(Points& points, int x0, int y0, int x1, int y1, int step = 8)
{
    const int count = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0)) / step);
    for (int i = 1; i <= count; ++i)
        points.emplace_back(x0 + (x1 - x0) * i / count, y0 + (y1 - y0) * i / count);
}

// A drag round (x, y) at radius r from the angle 0 (pointing right) by
// angle radians, in steps of at most a tenth of a radian.
inline void dragRound(testsupport::GameHarness& harness, int x, int y, int r, double angle)
{
    Points points;
    const int steps = std::max(1, static_cast<int>(std::fabs(angle) * 10.0) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = angle * i / steps;
        points.emplace_back(x + static_cast<int>(std::lround(r * std::cos(a))),
                            y + static_cast<int>(std::lround(r * std::sin(a))));
    }
    drag(harness, points);
}

inline void click(testsupport::GameHarness& harness, int button, int x, int y)
{
    harness.moveMouse(x, y);
    harness.pressMouse(button, x, y);
    harness.releaseMouse(button, x, y);
    harness.step();
}

}  // namespace puzzlemouse
