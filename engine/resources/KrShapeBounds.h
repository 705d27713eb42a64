#pragma once

#include "engine/KrRect.h"
#include "engine/KrVector2.h"

#include <cstddef>

struct KrTransform;

// The screen rectangle that encloses a shape's points (in the node's own
// coordinates) once they are scaled, rotated about Z and moved by t, each
// edge truncated to an integer. Empty when there are no points or a corner
// lies beyond what an int holds (a node scaled to infinity or NaN).
KrRect KrShapeBounds(const KrTransform& t, const KrVector2* points, std::size_t count);
