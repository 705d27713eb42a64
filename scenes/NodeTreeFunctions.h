#pragma once

#include <string>

class KrFontResource;
class KrImNode;
class KrNodeTree;
class KrResourceVault;
class KrSprite;
class KrTextBox;

// The one way game code puts nodes into the engine tree and takes them out:
// scenes, the node loader and scripts never reach the engine for it.
//
// The functions work on the game's engine tree, with the game's root node as
// the default parent, unless another tree was installed with
// setNodeTreeTarget (tests give them a tree of their own). Without a tree
// they log an ERROR and change nothing.

// tree null: back to the game's tree.
void setNodeTreeTarget(KrNodeTree* tree, KrImNode* defaultParent);

// Links node under parent (null: the default parent), which owns it from then
// on. True when the tree took the node; a null node does nothing.
bool addNode(KrImNode* node, KrImNode* parent);
// The same call; scripts use this name when the tree takes the node over.
bool addNodeAdopt(KrImNode* node, KrImNode* parent);
// Unlinks node with its subtree; nothing is deleted.
void removeNode(KrImNode* node);
// Unlinks node and deletes it with its subtree. A null node does nothing.
void deleteNode(KrImNode* node);
// Moves node under newParent so that it keeps its place while its old and
// new parent share a frame of reference. A null newParent leaves the node
// unlinked (not deleted); a node without parent is added unchanged. A
// newParent inside the node's own subtree is refused with an ERROR line,
// and nothing changes.
void reparentNode(KrImNode* node, KrImNode* newParent);

// The first child of node that is a sprite; null when none.
KrSprite* findFirstSprite(KrImNode* node);
// The game's font of that name (the default font for an unknown name), or
// one of the vault installed with setFontVault.
KrFontResource* getFont(const std::string& name);
// fonts null: back to the game's font vault. Tests give getFont a vault of
// their own.
void setFontVault(KrResourceVault* fonts);
// The font of that name in fonts; an unknown name gives the vault's first
// font, with a WARNING. Null without a vault or without any font in it.
KrFontResource* fontOrDefault(KrResourceVault* fonts, const std::string& name);

// Tints a text box: its window-0 colour transform with the multipliers r, g,
// b and the alpha a (each its low 8 bits), colour offsets 0 and the other
// fields kept, on every window. A null box does nothing.
void setTextColor(KrTextBox* box, int r, int g, int b, int a);
