#pragma once

#include "engine/resources/KrSpriteResource.h"

#include <string>

class KrStream;
class KrTexAction;
class KrTextureResource;

// A sprite resource whose actions hold texture frames. After a vault load
// every frame is linked to the vault's texture of its texture number.
class KrTexSpriteResource : public KrSpriteResource {
public:
    // Name, id, action count and that many texture actions; a bad or short
    // record stops the read with the stream failed.
    explicit KrTexSpriteResource(KrStream& stream);

    int TypeId() const override { return TEX_SPRITE; }
    const std::string& TypeName() const override { return TEX_SPRITE_NAME; }
    KrTexSpriteResource* ToTexSpriteResource() override { return this; }
    void BuildScaleCache(float, float) override {}
    KrCollisionMask* GetCollisionMask(KrImNode*, int) override { return nullptr; }
    KrAction* CreateAction(const std::string& name) override;
    KrAction* CreateAction(KrStream& stream) override;

    // A new action "fromPixels" (id 0, not added) with one frame over the
    // whole hardware texture: corner 0 at (0, 0), no offsets, the texture's
    // power-of-two size (the picture's size when it has no hardware texture
    // or a resampled one). Null for a null texture.
    KrTexAction* CreateActionFromTexture(KrTextureResource* texture);
};
