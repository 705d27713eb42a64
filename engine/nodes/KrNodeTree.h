#pragma once

#include "engine/KrRect.h"

#include <vector>

class KrEngine;
class KrImage;
class KrImNode;
class KrPaintInfo;

// Owns the engine's scene tree and runs the walks of a frame: transforms and
// bounds, drawing one render layer, and the hit test. Game code hangs its
// nodes under OffsetRoot (the default parent).
class KrNodeTree {
public:
    // windows: the engine's window rectangles (at most KR_MAX_WINDOWS are
    // used); the root sits at each window's origin, so the tree's coordinates
    // are screen coordinates. engine may be null where no engine draws.
    KrNodeTree(KrEngine* engine, const std::vector<KrRect>& windows);
    // Deletes every node, children before their parent.
    ~KrNodeTree();
    KrNodeTree(const KrNodeTree&) = delete;
    KrNodeTree& operator=(const KrNodeTree&) = delete;

    KrImNode* Root() const { return m_root; }
    KrImNode* OffsetRoot() const { return m_offsetRoot; }
    int NumWindows() const { return static_cast<int>(m_windows.size()); }

    // The operations below refuse (error line, false) a null node, a node
    // that is already in a tree or is not in one as required, and the tree's
    // own two roots.

    // Links node under parent (null: OffsetRoot) after its siblings of equal
    // or lower depth. Its children come along.
    bool AddNode(KrImNode* parent, KrImNode* node);
    // Unlinks node with its subtree; nothing is deleted.
    bool RemoveNode(KrImNode* node);
    // newNode takes oldNode's place among the siblings, whatever its depth.
    // oldNode keeps its children and is not deleted.
    bool ReplaceNode(KrImNode* oldNode, KrImNode* newNode);
    // Removes and deletes node and its subtree, children first.
    bool DeleteNode(KrImNode* node);
    bool IsInTree(const KrImNode* node) const;

    // Recomputes transforms below invalid nodes and every composite bound.
    void UpdateTransforms();
    // mode 0 draws the DEFAULT layer outside POSTPROCESS subtrees, mode 1
    // every POSTPROCESS subtree.
    void DrawLayer(int mode, const KrRect& clip, KrPaintInfo* target, int window);
    // The topmost traceable image under (x, y) in results; window is the
    // window that holds the point, -1 (and no result) when none does.
    void HitTest(int x, int y, std::vector<KrImage*>& results, int& window);
    // Every traceable image under (x, y), the topmost first.
    void HitTestAll(int x, int y, std::vector<KrImage*>& results, int& window);

private:
    void HitTestWith(int flags, int x, int y, std::vector<KrImage*>& results, int& window);
    // Inserts node after the children of parent whose depth is not greater.
    void Link(KrImNode* parent, KrImNode* node);
    void UpdateNode(KrImNode* node, int window, bool inherited);
    void DrawNode(KrImNode* node, int mode, bool chainVisible, const KrRect& clip,
                  KrPaintInfo* target, int window);
    bool HitNode(KrImNode* node, int x, int y, int flags, std::vector<KrImage*>& results,
                 int window);
    void DeleteSubtree(KrImNode* node);
    bool IsTreeRoot(const KrImNode* node) const { return node == m_root || node == m_offsetRoot; }

    KrEngine* m_engine;
    std::vector<KrRect> m_windows;
    KrImNode* m_root;
    KrImNode* m_offsetRoot;
};
