#pragma once

#include <string>

class KrEngine;
class KrImNode;
class KrNodeTree;
class KrSpriteResource;

namespace tarnsel {
class RandomGenerator;
}

// Cutting a texture sprite's picture into a grid of pieces that move on
// their own, and removing the pieces again.
//
// The first frame of the resource's first action must be a texture frame.
// A new action "tess<root address>" in the resource holds a copy of it and
// one corner-form copy per piece. Each piece is a node under the root with a
// sprite of its own frame below it, placed at the piece's centre so that it
// turns and scales about it; together they draw the picture as the sprite
// did. Inner grid corners are jittered by up to jitter / 2 of a cell, from a
// generator of the tessellation's own seeded with seed (0: the SDL tick
// count): the engine's shared generator, which shuffles the puzzles, goes on
// as if nothing had been cut.
//
// columns and rows are 1 .. MAX_TESSELLATION_CELLS; other counts, a missing
// resource or a first frame that is no texture frame are refused with an
// error line.
constexpr int MAX_TESSELLATION_CELLS = 256;

// The root of the pieces, not in the tree (the caller adds it), or null.
KrImNode* tessellateSprite(KrEngine* engine, KrSpriteResource* resource, int columns, int rows,
                           float jitterX, float jitterY, unsigned seed);
// The same under a root the caller made (not in a tree, without children),
// linking the pieces through tree. False, with nothing added, when refused.
bool tessellateSpriteInto(KrNodeTree* tree, KrImNode* root, KrSpriteResource* resource, int columns,
                          int rows, float jitterX, float jitterY, unsigned seed);
// The same with the jitter drawn from random, which the caller seeded (a
// pool of pieces draws its values from it afterwards).
bool tessellateSpriteInto(KrNodeTree* tree, KrImNode* root, KrSpriteResource* resource, int columns,
                          int rows, float jitterX, float jitterY, tarnsel::RandomGenerator& random);
// The seed a tessellation starts from: seed, or the SDL tick count for 0.
unsigned tessellationSeed(unsigned seed);
// Deletes root with its pieces (through the tree that linked them, taking
// root out of its tree first) and then the action that the tessellation
// added to the resource.
void untessellateSprite(KrImNode* root);
// The name of the action that tessellating under root adds.
std::string tessellationActionName(const KrImNode* root);
