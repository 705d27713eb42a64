#pragma once

#include "engine/pixels/KrPixelStore.h"
#include "engine/resources/KrResource.h"

#include <memory>
#include <string>
#include <vector>

class KrStream;

// A named rectangle of pixels of a vault, with pre-scaled copies of it.
class KrTileResource : public KrResource {
public:
    // Name, id, then the pixel store. A short or inconsistent record leaves
    // the stream failed, and the resource must then be discarded.
    explicit KrTileResource(KrStream& stream);
    ~KrTileResource() override;

    int TypeId() const override { return TILE; }
    const std::string& TypeName() const override { return TILE_NAME; }
    KrTileResource* ToTileResource() override { return this; }

    // Tiles scale evenly: the copy is made and filed for (scaleY, scaleY),
    // whatever scaleX is.
    void BuildScaleCache(float scaleX, float scaleY) override;
    bool HasScaleCache(float scaleX, float scaleY) const override;
    void FreeScaleCache() override;

    KrPixelStore& Pixels() { return m_pixels; }
    const KrPixelStore& Pixels() const { return m_pixels; }
    // The copy filed for exactly these factors; null when there is none.
    const KrPixelStore* ScaledPixels(float scaleX, float scaleY) const;

private:
    struct ScaleEntry {
        float scaleX;
        float scaleY;
        std::unique_ptr<KrPixelStore> pixels;
    };

    KrPixelStore m_pixels;
    std::vector<ScaleEntry> m_scaleCache;
};
