#pragma once

class KrImNode;

// Whether the opaque pixels of sprites a and b overlap with b moved by (dx,
// dy) on screen: over the part where their bounds (window 0, from the last
// transform walk) meet, some pixel whose two alphas add up to more than 255.
// Each bound is sampled from its frame's picture as if unscaled, from the
// bound's top-left corner; where the bound is larger than the frame (a
// scaled or turned sprite) the pixels beyond the frame are transparent.
//
// False when either node is no sprite or does not show a texture frame.
bool spritePixelsOverlap(KrImNode* a, KrImNode* b, int dx, int dy);
