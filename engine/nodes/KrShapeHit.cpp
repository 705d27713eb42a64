#include "engine/nodes/KrShapeHit.h"

#include "engine/nodes/KrImNode.h"

#include <cmath>

namespace {

bool roundCoordinate(float v, int& out)
{
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
    out = static_cast<int>(v + 0.5f);
    return true;
}

} // namespace

bool KrShapeHitPoint(const KrImNode& node, int x, int y, int& localX, int& localY)
{
    const KrVector2 local = node.ScreenToObjectInt(x, y);
    return roundCoordinate(local.x, localX) && roundCoordinate(local.y, localY);
}
