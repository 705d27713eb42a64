#include "engine/nodes/KrShapeHit.h"

#include "engine/nodes/KrImNode.h"

#include <cmath>

namespace {

bool floorCoordinate(float v, int& out)
{
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
    out = static_cast<int>(std::floor(v));
    return true;
}

} // namespace

KrVector2 KrPixelCentre(const KrImNode& node, int x, int y)
{
    return node.ScreenToObject({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

bool KrShapeHitPoint(const KrImNode& node, int x, int y, int& localX, int& localY, float left,
                     float top)
{
    const KrVector2 local = KrPixelCentre(node, x, y);
    return floorCoordinate(local.x - left, localX) && floorCoordinate(local.y - top, localY);
}
