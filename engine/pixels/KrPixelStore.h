#pragma once

#include "engine/KrRGBA.h"
#include "engine/KrRect.h"

#include <cstdint>
#include <memory>

class KrColorTransform;
class KrPaintInfo;
class KrStream;
class KrTextureHolder;
struct KrTransform;
struct RenderTarget;

// A rectangle of 32-bit pixels in memory (canvases, tiles, scaled frames),
// drawn through a hardware texture on the graphics card and through the
// blitters into software targets.
class KrPixelStore {
public:
    enum Flags {
        ALPHA = 1,
        // The pixel memory belongs to a vault's load pool.
        POOL_PIXELS = 2,
        // The pixel memory belongs to another object.
        BORROWED_PIXELS = 4,
    };
    // Filters of the scaled software draw; any other value picks the box
    // filter when shrinking to half or less and bilinear otherwise.
    enum Quality { NEAREST = 1, BILINEAR = 2, SMOOTH = 3 };

    KrPixelStore();
    ~KrPixelStore();
    KrPixelStore(const KrPixelStore&) = delete;
    KrPixelStore& operator=(const KrPixelStore&) = delete;

    // Replaces the pixels by width x height ones: transparent black with
    // alpha, opaque black without. False (and an empty store) for a size
    // below 1, over PictureSize's bound, or one that cannot be allocated.
    bool Create(int width, int height, bool alpha, std::uint8_t wrap);
    // Frees pixels it owns and the texture; the store is empty afterwards.
    void Free();
    // Reads the vault record; the pixels come from the current load pool
    // when a load runs and the pool can serve them. False, with the stream
    // failed, on a short or inconsistent record or a size over PictureSize's
    // bound.
    bool Read(KrStream& stream);

    std::uint64_t PixelCount() const;
    // Screen rectangle under t (rotation does not enter); empty when an edge
    // lies beyond what an int holds.
    KrRect Bounds(const KrTransform& t) const;
    // Puts the pixels changed since the texture last took them into it, when
    // there is one.
    void UpdateTexture();
    // The render target holding the pixels, made (as a render target) on
    // first use; null when the renderer cannot make one.
    RenderTarget* TargetTexture();
    void Draw(const KrTransform& t, KrPaintInfo* target, const KrColorTransform& c,
              const KrRect& clip, int quality);

    int Flags() const { return m_flags; }
    bool HasAlpha() const { return (m_flags & ALPHA) != 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const KrRGBA* Pixels() const { return m_pixels; }
    // Null when x or y lies outside the store.
    const KrRGBA* PixelAt(int x, int y) const;
    // The pixels are written only through these three, each of which marks
    // what it may change: the texture takes the changed part at the next
    // draw (or UpdateTexture), and a picture that does not change is never
    // put into it again. A pointer handed out is for writing at once, not
    // for keeping.
    // Every pixel, all marked as changed.
    KrRGBA* WritePixels();
    // Every pixel, with area (as far as it lies in the store) marked as
    // changed: for a writer that keeps inside area.
    KrRGBA* WritePixels(const KrRect& area);
    // Nothing when x or y lies outside the store.
    void SetPixel(int x, int y, const KrRGBA& pixel);
    KrTextureHolder* Holder() const { return m_holder.get(); }

    std::uint8_t Wrap() const { return m_wrap; }
    void SetWrap(std::uint8_t wrap) { m_wrap = wrap; }
    // The texture is made as a render target (a canvas that is drawn into).
    bool IsRenderTarget() const { return m_renderTarget; }
    void SetRenderTarget(bool renderTarget) { m_renderTarget = renderTarget; }
    float XOffset() const { return m_xOffset; }
    float YOffset() const { return m_yOffset; }
    void SetOffsets(float x, float y)
    {
        m_xOffset = x;
        m_yOffset = y;
    }

private:
    // The texture holder, made when missing; null when none can be made.
    KrTextureHolder* EnsureHolder();
    void MarkChanged(const KrRect& area);
    void DrawHardware(const KrTransform& t, const KrColorTransform& c, bool direct3D);
    void DrawScaled(const KrTransform& t, KrPaintInfo* target, const KrColorTransform& c,
                    const KrRect& clip, int quality) const;

    int m_flags = 0;
    int m_width = 0;
    int m_height = 0;
    KrRGBA* m_pixels = nullptr;
    std::unique_ptr<KrTextureHolder> m_holder;
    // What the texture does not hold yet; empty when it holds every pixel.
    KrRect m_changed;
    std::uint8_t m_wrap = 0;
    bool m_renderTarget = false;
    float m_xOffset = 0.0f;
    float m_yOffset = 0.0f;
};
