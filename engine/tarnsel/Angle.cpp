#include "engine/tarnsel/Angle.h"

#include <cmath>

namespace tarnsel {
namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;

}  // namespace

float wrapAngle(float angle)
{
    if (!std::isfinite(angle)) return 0.0f;
    // fmod is exact and takes one step however large the angle; a loop of
    // additions would stop changing a large angle and never end. Shifting by
    // 2 pi only from outside (-pi, pi] keeps the in-range angles exact.
    const float r = std::fmod(angle, TWO_PI);
    if (r > PI) return r - TWO_PI;
    if (r <= -PI) return r + TWO_PI;
    return r;
}

}  // namespace tarnsel
