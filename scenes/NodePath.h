#pragma once

#include <string>
#include <vector>

class KrImNode;

// Finds nodes by path at and below a start node. Names compare exactly.
//
//   "name"    the first node of that name at or below root, the direct
//             children of each level before deeper nodes
//   "a:b"     b at or below the first a
//   ":x"      x searched from node itself; every further leading ':' climbs
//             to the parent ("::x" from node's parent)
//   "#k"      the child at position k (from 0), as a step of its own
//
// A climb never leaves a scene: at a scene's root it goes on from the
// scene's common root (which holds the node file's content), so a path means
// the same while the scene is being built and while it hangs in the game's
// tree.
//
// Callers pass the same node as root and node. With results, every match is
// appended and null returned; otherwise the first match is returned (null
// when none). childrenOnly limits the head of a path of several steps to
// node's direct children.
KrImNode* findByName(KrImNode* root, KrImNode* node, const std::string& path,
                     std::vector<KrImNode*>* results = nullptr, bool childrenOnly = false);
