#pragma once

#include "puzzles/DragWidgetSolver.h"

#include <map>
#include <string>
#include <vector>

// An assembly puzzle whose pieces are solid: a dragged piece stops where its
// pixels would overlap another sprite of the widget (except one of the same
// non-zero "noncollideGroup") and slides along it. Solved when every piece
// is back where the scene file put it.
class DragWidgetCollide : public DragWidgetSolver {
public:
    // An offset in whole units of the piece's parent.
    struct Offset {
        int x = 0;
        int y = 0;
        bool operator==(const Offset& o) const { return x == o.x && y == o.y; }
    };

    std::string GetTypeName() override { return "DragWidgetCollide"; }
    bool checkAll() override;
    // No collision with the offsets truncated; the bounds are not asked.
    bool canPlace(KrImNode* piece, float dx, float dy) override;
    bool moveNodeBy(KrImNode* node, float dx, float dy) override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    void HandleCommand(const std::string& command) override;
    void AddedToTree() override;
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;

    // Whether piece moved by (dx, dy) in its parent's units overlaps a
    // collider it may not pass.
    bool collides(KrImNode* piece, int dx, int dy);
    // How far piece gets towards (dx, dy), one unit of the longer axis at a
    // time, each axis going on while it is free, so that a piece slides
    // along what stops it. False when it already overlaps where it stands.
    bool freeMove(KrImNode* piece, int dx, int dy, Offset& move);

    const std::vector<KrImNode*>& colliders() const { return m_colliders; }
    int group(KrImNode* collider) const;

private:
    void collectColliders();

    std::vector<KrImNode*> m_colliders;
    std::map<KrImNode*, int> m_groups;
    std::map<KrImNode*, KrVector2> m_lastValid;
    // The groups by the name of the child element that set them: the
    // elements are gone once the scene file is loaded, while the widget
    // enters the tree again each time its scene comes on.
    std::map<std::string, int> m_groupsByName;
};
