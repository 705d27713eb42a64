#pragma once

#include "engine/KrRect.h"
#include "engine/KrVector2.h"

#include <cstddef>

struct KrTransform;

// The screen pixels whose centres a shape can cover: the shape's points (in
// the node's own coordinates) scaled, rotated about Z and moved by t, and
// every pixel whose centre (half a pixel in from its top-left corner) lies
// within their enclosing rectangle, a centre on its edge included. This is
// where the drawn shape and the hit test, which both go by pixel centres,
// can find the node. Empty when there are no points or a corner lies beyond
// what an int holds (a node scaled to infinity or NaN).
KrRect KrShapeBounds(const KrTransform& t, const KrVector2* points, std::size_t count);

// KrShapeBounds of the rectangle [left, left + width) x [top, top + height).
KrRect KrRectBounds(const KrTransform& t, float left, float top, float width, float height);
