#include "engine/resources/KrShapeBounds.h"

#include "engine/KrTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// How far a computed corner may stray from the true one: a centre within it
// of an edge is counted in, so that the bounds never leave out a pixel that
// the hit test, computing the other way round, finds inside.
constexpr double kSlack = 1.0 / 64.0;

// The first and the last pixel whose centre lies in [low, high]; false for
// values no int holds, which a plain cast would turn into undefined
// behaviour.
bool centresWithin(double low, double high, int& first, int& last)
{
    const double from = std::ceil(low - 0.5 - kSlack);
    const double to = std::floor(high - 0.5 + kSlack);
    if (!std::isfinite(from) || !std::isfinite(to) || from < INT_MIN || from > INT_MAX ||
        to < INT_MIN || to > INT_MAX)
        return false;
    first = static_cast<int>(from);
    last = static_cast<int>(to);
    return true;
}

} // namespace

KrRect KrShapeBounds(const KrTransform& t, const KrVector2* points, std::size_t count)
{
    if (count == 0) return KrRect::Empty();
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 0.0;
    double ymax = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double sx = static_cast<double>(points[i].x) * t.scaleX;
        const double sy = static_cast<double>(points[i].y) * t.scaleY;
        const double x = t.cosZ * sx - t.sinZ * sy + t.x;
        const double y = t.sinZ * sx + t.cosZ * sy + t.y;
        if (!std::isfinite(x) || !std::isfinite(y)) return KrRect::Empty();
        if (i == 0) {
            xmin = xmax = x;
            ymin = ymax = y;
            continue;
        }
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
    KrRect out;
    if (!centresWithin(xmin, xmax, out.xmin, out.xmax) ||
        !centresWithin(ymin, ymax, out.ymin, out.ymax))
        return KrRect::Empty();
    return out;
}

KrRect KrRectBounds(const KrTransform& t, float left, float top, float width, float height)
{
    const KrVector2 corners[4] = {
        {left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
    return KrShapeBounds(t, corners, 4);
}
