#pragma once

#include "engine/KrVector2.h"

class KrImNode;

// The puzzles measure the screen in the game's logical coordinates, the ones
// scene files and scripts use (the window's pixels divided by the game's
// scale, less its root's offset), never in raw window pixels. The tree's own
// coordinates are window pixels; these convert between the two. Without a
// running game both are the same.
namespace screenspace {

KrVector2 toLogical(const KrVector2& window);
KrVector2 toWindow(const KrVector2& logical);

// A point in node's own space and the logical screen, through the node's
// composite transform (window 0).
KrVector2 nodeToLogical(const KrImNode* node, const KrVector2& local);
KrVector2 logicalToNode(const KrImNode* node, const KrVector2& logical);

// Where SDL has the mouse, in window pixels.
KrVector2 mouseInWindow();

// The logical width and height of the game's screen; 0 without a window.
KrVector2 logicalSize();

}  // namespace screenspace
