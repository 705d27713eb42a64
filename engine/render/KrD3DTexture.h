#pragma once

#include "engine/render/KrHWTexture.h"
#include "engine/render/RenderTarget.h"

#include <memory>

class KrColorTransform;
struct KrTransform;

namespace d3d8 {
class Texture;
}

// A hardware texture of the Direct3D renderer's device: a managed texture
// that keeps its pixels across device resets, or a render target of the
// renderer whose pixels are put in by the first user (DrawPixels).
class KrD3DTexture : public KrHWTexture {
public:
    static constexpr int kMaxSize = 2048;

    // Null when no texture can be made: no device, no pixels, or a side
    // (with its border) above kMaxSize, which prints an "ERROR: " line.
    static std::unique_ptr<KrD3DTexture> Make(const KrRGBA* pixels, int width, int height,
                                              bool wrap, bool renderTarget,
                                              KrTexturePlacement& placement);
    ~KrD3DTexture() override;

    // A render target's handle changes when the device is reset.
    unsigned int GetHandle() const override;
    RenderTarget* GetTarget() override { return m_renderTarget ? m_renderTarget : &m_ownTarget; }
    void FillRect(const KrRGBA& colour, const KrRect& rect) override;
    void UpdateRect(const KrRGBA* pixels, const KrRect& rect) override;
    void UpdateResampled(const KrRGBA* pixels, int width, int height) override;

private:
    KrD3DTexture() = default;
    // Writes rows of pixels (engine order) into rect; false when the
    // texture cannot be locked there.
    bool WriteRect(const KrRect& rect, const KrRGBA* pixels, bool oneColour);

    std::unique_ptr<d3d8::Texture> m_texture;
    // The renderer's target this texture is; null for a plain one.
    RenderTarget* m_renderTarget = nullptr;
    RenderTarget m_ownTarget;
};

// Hands a holder's picture to the current renderer as one quad, placed as
// DrawHolderGL places it.
void DrawHolderD3D(const KrTextureHolder& holder, const KrTransform& t, const KrColorTransform& c,
                   float left, float top, int width, int height);
