#pragma once

#include "engine/render/KrHWTexture.h"
#include "engine/render/RenderTarget.h"

#include <memory>

class KrColorTransform;
struct KrTransform;

// A hardware texture on the current OpenGL context, plain or the colour
// texture of a render target of the OpenGL renderer.
class KrOglTexture : public KrHWTexture {
public:
    // Null, with an "ERROR: " line, when no texture can be made (no context,
    // no pixels, or no render target from the renderer).
    static std::unique_ptr<KrOglTexture> Make(const KrRGBA* pixels, int width, int height,
                                              bool wrap, bool renderTarget,
                                              KrTexturePlacement& placement);
    ~KrOglTexture() override;

    // The largest texture side the driver takes; 0 without a context.
    static int MaxTextureSize();

    unsigned int GetHandle() const override { return m_name; }
    RenderTarget* GetTarget() override { return m_renderTarget ? m_renderTarget : &m_ownTarget; }
    // Textures here are only ever filled with pictures.
    void FillRect(const KrRGBA& colour, const KrRect& rect) override;
    void UpdateRect(const KrRGBA* pixels, const KrRect& rect) override;
    void UpdateResampled(const KrRGBA* pixels, int width, int height) override;

private:
    KrOglTexture() = default;

    unsigned int m_name = 0;
    // The renderer's target whose colour texture this is; null for a plain one.
    RenderTarget* m_renderTarget = nullptr;
    RenderTarget m_ownTarget;
};

// Draws a holder's picture of width x height pixels as one quad on the
// current OpenGL context: its top-left pixel starts at (left, top) of the
// drawable's own space (the quad reaches as far beyond the picture as the
// holder's coordinates do), which t scales and rotates about Z and moves to
// its position; coloured by c.
void DrawHolderGL(const KrTextureHolder& holder, const KrTransform& t, const KrColorTransform& c,
                  float left, float top, int width, int height);
