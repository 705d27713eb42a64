#pragma once

#include "engine/nodes/KrImage.h"

#include <cstdint>
#include <string>
#include <vector>

class KrAction;
class KrRle;
class KrSpriteResource;

// Shows one frame of one action of a sprite resource. The resource and its
// actions belong to their vault, which must outlive the sprite.
//
// A resource without actions, or an action without frames, leaves the
// sprite with nothing to show: it draws nothing, has empty bounds and is
// never hit.
class KrSprite : public KrImage {
public:
    // Shows frame 0 of the resource's first action.
    explicit KrSprite(KrSpriteResource* resource);

    KrSprite* ToSprite() override { return this; }

    // Clamped to the action's frames; marks every window invalid when index
    // differs from the current one.
    void SetFrame(int index);
    // Frame 0 of the named action; nothing when the resource has no such
    // action or it is the current one.
    void SetAction(const std::string& name);
    // The action of that id keeping the frame index (clamped to its frames);
    // nothing when there is none or it is the current one.
    void SetAction(std::int32_t id);

    KrAction* GetAction() const { return m_action; }
    KrSpriteResource* GetSpriteResource() const { return m_resource; }
    // The index of the frame shown.
    int Frame() { return ShownFrame(); }
    // Null when there is no frame to show.
    KrRle* GetCurrentFrame();

    // The offset of corner 0 .. 3 of the current action's first frame when
    // it is a texture frame; 0 and nothing otherwise. The scripts' names.
    float getUOfffsetFloat(int corner);
    float getVOffsetFloat(int corner);
    void setUvOffsetFloat(int corner, float u, float v);

    void CalcTransform(int window) override;
    void QueryBoundingBox(KrRect& out, int window) override;
    void Draw(KrPaintInfo* target, const KrRect& clip, int window) override;
    // Pixels of alpha 128 or more hit, unless the sprite's composite alpha
    // in the window is 0.
    bool HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window) override;
    // Same resource, action and frame; no node state.
    KrImNode* Clone() override;
    KrResource* ImageResource() override;

protected:
    // The index of the frame to show in the current action.
    virtual int ShownFrame() { return m_frame; }

    KrAction* m_action = nullptr;
    KrSpriteResource* m_resource;
    int m_frame = 0;
};
