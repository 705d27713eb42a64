#pragma once

#include "engine/nodes/KrSprite.h"

class KrAction;
class KrRle;
class KrSpriteResource;

// A sprite whose texture frame can be resized on its own: it shows a
// private copy of its action's frame 0, appended to the shared action while
// the sprite lives and removed again when it goes.
class KrUVSprite : public KrSprite {
public:
    explicit KrUVSprite(KrSpriteResource* resource);
    ~KrUVSprite() override;

    // The drawn size of the current frame when it is a texture frame;
    // nothing otherwise. The node is not marked invalid.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    // 0 without a current frame.
    int GetWidth();
    int GetHeight();

protected:
    // Follows the private frame when copies before it are removed.
    int ShownFrame() override;

private:
    KrAction* m_ownAction = nullptr;
    KrRle* m_ownFrame = nullptr;
    int m_ownIndex = -1;
};
