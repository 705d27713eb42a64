#pragma once

#include "engine/KrRect.h"
#include "engine/pixels/KrBlitters.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>

class KrColorTransform;

// Where a channel sits in a pixel of the target's format.
struct KrChannelFormat {
    std::uint8_t shift = 0;
    std::uint32_t mask = 0;
    std::uint8_t loss = 0;  // bits dropped from 8; 0 for alpha
    int byteIndex = 0;      // shift / 8
};

// A drawing target: the screen, which only the hardware renderers draw, or an
// off-screen store of 32-bit pixels drawn in software through the blitters.
class KrPaintInfo {
public:
    enum RenderMode { SOFTWARE = 0, OPENGL = 1, DIRECT3D = 2 };

    // The screen: format from the surface, which stays the caller's, drawn
    // by the renderer of mode (both draw through OpenGL, so the surface does
    // not tell). It has no blitters: nothing draws into the screen in
    // software. Without a surface it is an empty target, with an error line.
    explicit KrPaintInfo(SDL_Surface* screen, RenderMode mode = OPENGL);

    // A software target over w x h pixels, row after row without padding. The
    // memory stays the caller's and must outlive the paint info. Null, with an
    // error line, when the size or memory is unusable.
    static std::unique_ptr<KrPaintInfo> FromPixels(int w, int h, KrRGBA* pixels);

    ~KrPaintInfo();
    KrPaintInfo(const KrPaintInfo&) = delete;
    KrPaintInfo& operator=(const KrPaintInfo&) = delete;

    // The blitter for a run: by the source's translucency and the transform's
    // identity, has-alpha and has-colour flags (additive blending does not
    // exist in software). Null when the target has no blitters.
    KrPaintFunc SelectBlitter(bool translucent, const KrColorTransform& cform) const;
    KrPaintFunc Blitter(KrBlitterIndex index) const { return m_blitters[index]; }

    // The pixel at (x, y) of a software target, whose pixels are 32-bit.
    KrRGBA* PixelAt(int x, int y) const
    {
        return reinterpret_cast<KrRGBA*>(static_cast<std::uint8_t*>(m_pixels) +
                                         static_cast<std::ptrdiff_t>(y) * m_pitch) +
               x;
    }

    // The part of bounds that lies inside clip and inside the target's
    // pixels: what a software draw may touch. Invalid when nothing does.
    KrRect VisiblePart(const KrRect& bounds, const KrRect& clip) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Pitch() const { return m_pitch; }
    int BytesPerPixel() const { return m_bytesPerPixel; }
    void* Pixels() const { return m_pixels; }
    const KrChannelFormat& Red() const { return m_red; }
    const KrChannelFormat& Green() const { return m_green; }
    const KrChannelFormat& Blue() const { return m_blue; }
    const KrChannelFormat& Alpha() const { return m_alpha; }
    SDL_Surface* Surface() const { return m_surface; }
    RenderMode GetRenderMode() const { return m_renderMode; }

private:
    KrPaintInfo() = default;
    void TakeFormat(SDL_Surface* surface);

    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
    int m_bytesPerPixel = 0;
    void* m_pixels = nullptr;
    KrChannelFormat m_red;
    KrChannelFormat m_green;
    KrChannelFormat m_blue;
    KrChannelFormat m_alpha;
    KrPaintFunc m_blitters[KR_BLITTER_COUNT] = {};
    SDL_Surface* m_surface = nullptr;
    bool m_ownsSurface = false;
    RenderMode m_renderMode = SOFTWARE;
};
