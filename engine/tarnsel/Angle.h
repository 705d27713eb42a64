#pragma once

namespace tarnsel {

// The same angle in radians within (-pi, pi]. An infinite or not-a-number
// angle has no direction; it gives 0, so callers always get an angle they
// can compare and rotate by.
float wrapAngle(float angle);

}  // namespace tarnsel
