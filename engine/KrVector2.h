#pragma once

// A point or offset in the plane.
struct KrVector2 {
    float x = 0.0f;
    float y = 0.0f;
};
