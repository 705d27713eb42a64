#include "engine/resources/KrShapeBounds.h"

#include "engine/KrTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Truncation toward zero; false for values no int holds, which a plain
// cast would turn into undefined behaviour.
bool truncateToInt(float v, int& out)
{
    if (!std::isfinite(v) || v <= static_cast<float>(INT_MIN) || v >= static_cast<float>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

KrRect KrShapeBounds(const KrTransform& t, const KrVector2* points, std::size_t count)
{
    if (count == 0) return KrRect::Empty();
    float xmin = 0.0f;
    float ymin = 0.0f;
    float xmax = 0.0f;
    float ymax = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float sx = points[i].x * t.scaleX;
        const float sy = points[i].y * t.scaleY;
        const float x = t.cosZ * sx - t.sinZ * sy + t.x;
        const float y = t.sinZ * sx + t.cosZ * sy + t.y;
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
    if (!truncateToInt(xmin, out.xmin) || !truncateToInt(ymin, out.ymin) || !truncateToInt(xmax, out.xmax) ||
        !truncateToInt(ymax, out.ymax))
        return KrRect::Empty();
    return out;
}
