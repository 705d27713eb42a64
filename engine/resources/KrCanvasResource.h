#pragma once

#include "engine/pixels/KrPixelStore.h"
#include "engine/resources/KrResource.h"

#include <string>

struct KrRect;
struct KrTransform;

// A picture made at run time (from a frame, or blank to draw into), held as a
// pixel store with an alpha channel. Canvas resources number themselves: the
// first one made in the process gets id 1.
class KrCanvasResource : public KrResource {
public:
    // Transparent black pixels; an empty store when the size is below 1. A
    // render-target resource gets its texture made as a render target.
    KrCanvasResource(bool renderTarget, const std::string& name, int width, int height);

    int TypeId() const override;
    const std::string& TypeName() const override;
    KrCanvasResource* ToCanvasResource() override { return this; }

    // After the pixels changed: puts them into the texture.
    void Refresh();
    // False outside the picture; otherwise true for a store without alpha or
    // a pixel whose alpha is not 0.
    bool HitTest(int x, int y) const;
    void Bounds(const KrTransform& t, KrRect& out) const;

    bool IsRenderTarget() const { return m_renderTarget; }
    int Width() const { return m_store.Width(); }
    int Height() const { return m_store.Height(); }
    KrPixelStore& PixelStore() { return m_store; }
    const KrPixelStore& PixelStore() const { return m_store; }

private:
    bool m_renderTarget;
    KrPixelStore m_store;
};
