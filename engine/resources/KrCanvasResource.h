#pragma once

#include "engine/pixels/KrCollisionMask.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/resources/KrResource.h"

#include <memory>
#include <string>
#include <vector>

class KrCanvas;
struct KrRect;
struct KrTransform;

// A picture made at run time (from a frame, an image file, or blank to draw
// into), held as a pixel store with an alpha channel. Canvas resources
// number themselves: the first one made in the process gets id 1. The
// canvases that show a resource share it; the last of them to go deletes it.
class KrCanvasResource : public KrResource {
public:
    // Transparent black pixels; an empty store when the size is below 1. A
    // render-target resource gets its texture made as a render target.
    KrCanvasResource(bool renderTarget, const std::string& name, int width, int height);
    ~KrCanvasResource() override;

    int TypeId() const override;
    const std::string& TypeName() const override;
    KrCanvasResource* ToCanvasResource() override { return this; }

    // After the pixels changed: the canvases showing them are redrawn, the
    // texture takes them, and collision masks made from the old alpha go.
    void Refresh();
    // False outside the picture; otherwise true for a store without alpha or
    // a pixel whose alpha is not 0.
    bool HitTest(int x, int y) const;
    // The pixel store's bounds under t.
    void Bounds(const KrTransform& t, KrRect& out) const;
    // The mask for node's composite scale in window, made once per scale.
    KrCollisionMask* GetCollisionMask(KrImNode* node, int window) override;

    // Kept up by KrCanvas: every canvas that shows this resource, once.
    void AddCanvas(KrCanvas* canvas);
    // The number of canvases left.
    int RemoveCanvas(KrCanvas* canvas);
    int CanvasCount() const { return static_cast<int>(m_canvases.size()); }
    const std::vector<KrCanvas*>& Canvases() const { return m_canvases; }

    bool IsRenderTarget() const { return m_renderTarget; }
    int Width() const { return m_store.Width(); }
    int Height() const { return m_store.Height(); }
    KrPixelStore& PixelStore() { return m_store; }
    const KrPixelStore& PixelStore() const { return m_store; }
    int MaskCacheSize() const { return static_cast<int>(m_masks.size()); }

private:
    std::unique_ptr<KrCollisionMask> MakeMask(float scaleX, float scaleY);

    bool m_renderTarget;
    KrPixelStore m_store;
    std::vector<KrCanvas*> m_canvases;
    std::vector<std::unique_ptr<KrCollisionMask>> m_masks;
};

// A canvas resource named "encoder" with the pixels of the image file at
// path (any format SDL_image reads; palettised, 16- and 24-bit pictures are
// converted to 32-bit, pictures without alpha are opaque). Null with error
// set when there is no path, the file does not load or no store can be made.
std::unique_ptr<KrCanvasResource> createCanvasResourceFromImage(const std::string& path,
                                                                std::string& error);
