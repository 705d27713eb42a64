#pragma once

class KrImNode;

// The screen point (x, y) in node's own coordinates, each coordinate made an
// integer by adding 0.5 and truncating. False when the point has no usable
// coordinates there (a node scaled to nothing maps it to infinity).
bool KrShapeHitPoint(const KrImNode& node, int x, int y, int& localX, int& localY);
