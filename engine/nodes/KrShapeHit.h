#pragma once

#include "engine/KrVector2.h"

class KrImNode;

// The centre of the screen pixel (x, y) in node's own coordinates: what the
// pixel shows of the node is what the renderers sample there.
KrVector2 KrPixelCentre(const KrImNode& node, int x, int y);

// The pixel of node's own picture under the centre of the screen pixel
// (x, y), for a picture whose top-left corner lies at (left, top) of the
// node's coordinates: the centre's coordinates from that corner, rounded
// down. False when the point has no usable coordinates there (a node scaled
// to nothing maps it to infinity).
bool KrShapeHitPoint(const KrImNode& node, int x, int y, int& localX, int& localY,
                     float left = 0.0f, float top = 0.0f);
