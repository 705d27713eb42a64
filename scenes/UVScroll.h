#pragma once

#include "scenes/AnimationNode.h"

class KrImNode;
class KrSprite;

// Shows a sprite under a node of its own with the sprite's texture shifted
// inside the sprite's fixed quad. Scripts make it and own it; the scene
// that holds its node may delete the node first (with the scene's tree),
// which the scroller notices, so a late destruction deletes nothing twice.
class UVScroll : public AnimationNode {
public:
    // Makes the scroller's node under parent (null: the game's root node).
    UVScroll(KrImNode* parent, float speed);
    // Deletes the node with its subtree unless it is gone already.
    ~UVScroll() override;

    // Hangs the sprite under the scroller's node, which owns it from then
    // on, and shifts the texture of its first texture frame down by offset
    // (keeping the visible window in place). A sprite without a texture
    // frame is hung up unshifted, after an ERROR line. True when the node
    // took the sprite; one under another node stays there (that node owns
    // it) and is not shifted.
    bool setSprite(KrSprite* sprite, float offset);
    // The scroller's node; null once it has been deleted.
    KrImNode* getRoot() const;

private:
    class Root;

    void scrollBy(float offset);
    void rootDeleted();

    Root* m_node = nullptr;
    KrSprite* m_sprite = nullptr;
    // Stored as the script gave it; nothing here moves the texture by itself.
    [[maybe_unused]] float m_speed;
};
