#pragma once

#include "engine/resources/KrAction.h"

#include <string>

class KrStream;
class KrTex;

// An action of texture frames (KrTex). Texture frames are drawn only by the
// hardware renderer, so the action keeps no scaled copies and no collision
// masks.
class KrTexAction : public KrAction {
public:
    // Empty: id 0, no frames.
    explicit KrTexAction(const std::string& name);
    // Reads name, id, frame count and that many texture frames; a bad or
    // short record stops the read with the stream failed.
    explicit KrTexAction(KrStream& stream);

    void BuildScaleCache(float, float) override {}
    KrCollisionMask* GetCollisionMask(float, float, int) override { return nullptr; }
    // A new empty KrTex.
    KrRle* AddFrame() override;
    // Copies every value of the frame, its corners and texture included.
    int CloneFrame(int index) override;

    // Null when index names no frame.
    KrTex* GetTexFrame(int index) const;
};
