#pragma once

#include "engine/KrRGBA.h"
#include "engine/KrVector2.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

class KrCanvasResource;
class KrCollisionMask;
class KrColorTransform;
class KrPaintInfo;
class KrStream;
class KrTex;
class KrTextureHolder;
struct KrRect;
struct KrTransform;

// One picture of a sprite, kept as lines of horizontal runs of pixels, with
// its offset from the sprite's position (the hotspot) and two advances (a
// glyph's advance when the frame belongs to a font). Line tables, segment
// tables and pixel arrays read during a vault load come from the vault's load
// pools and are freed with the vault, not with the frame.
class KrRle {
public:
    enum Flags : std::uint32_t {
        // Some pixel has alpha below 255. The only bit a vault record holds.
        TRANSLUCENT = 1u << 0,
        // The line table came from a load pool.
        POOL_LINES = 1u << 1,
        // The line data belongs to the frame this one was cloned from.
        BORROWED_LINES = 1u << 2,
        // A texture frame's corners no longer follow its rectangle.
        CORNER_FORM = 1u << 16,
    };
    // The flag bits of a stored frame; the others are in-memory marks.
    static constexpr std::uint32_t FILE_FLAGS = TRANSLUCENT;

    struct Segment {
        // first .. last columns from the frame's left edge, inclusive.
        KrRGBA* pixels = nullptr;
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        // PartFlags: PART_TRANSLUCENT, and POOL_MEMORY for pixels from a
        // load pool.
        std::uint8_t flags = 0;
    };
    struct Line {
        Segment* segments = nullptr;
        std::int32_t segmentCount = 0;
        // PartFlags: PART_TRANSLUCENT, and POOL_MEMORY for a segment table
        // from a load pool.
        std::uint8_t flags = 0;
    };
    enum PartFlags : std::uint8_t { PART_TRANSLUCENT = 1, POOL_MEMORY = 2 };

    KrRle();
    virtual ~KrRle();
    KrRle(const KrRle&) = delete;
    KrRle& operator=(const KrRle&) = delete;

    virtual void Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                      const KrRect& clip);
    // Reads a frame record. False for a frame without lines, and for a bad
    // record: the stream is then failed with the reason (a size over
    // PictureSize's bound, an advance beyond its side, a segment out of the
    // frame's columns, a channel of more than 8 bits or beyond 255) and the
    // frame is left empty.
    virtual bool Read(KrStream& stream);
    // Builds the frame from the rectangle (x, y, width, height) of a picture
    // of 2, 3 or 4 bytes per pixel, trimmed of transparent edges. False (an
    // empty frame) when every pixel is transparent. The texture number is
    // for texture frames.
    virtual bool Create(SDL_Surface* source, int x, int y, int width, int height, int hotspotX,
                        int hotspotY, int horizontalAdvance, int verticalAdvance, int extra,
                        int textureNumber);
    // Corner offsets belong to texture frames; a run-length frame has none.
    virtual void SetCornerOffset(int index, const KrVector2& offset);
    virtual void SetCornerOffset(int index, float x, float y);
    virtual KrVector2 GetCornerOffset(int index) const;
    virtual void CalculateBounds(const KrTransform& t, KrRect& out) const;
    // (x, y) relative to the sprite's position: true on a pixel of alpha 128
    // or more.
    virtual bool HitTest(int x, int y);
    // A new canvas resource of the frame's pixels; the hotspot in its
    // coordinates goes to the out values.
    virtual std::unique_ptr<KrCanvasResource> ToCanvasResource(int& hotspotX, int& hotspotY);
    // Made on first request and kept; the factors are only recorded.
    virtual KrCollisionMask* GetCollisionMask(float scaleX, float scaleY);
    virtual KrTex* ToTex() { return nullptr; }

    // A new frame of the picture scaled by the factors (box filter when
    // shrinking to half or less, bilinear otherwise), its offsets and
    // advances scaled with it.
    static std::unique_ptr<KrRle> CreateScaledCopy(KrRle& frame, float scaleX, float scaleY);

    // Gives copy this frame's values and lines. The copy only borrows the
    // lines: this frame must outlive it. Its texture and collision mask are
    // its own, made when first needed.
    void CopyValuesTo(KrRle& copy) const;

    std::uint32_t FrameFlags() const { return m_flags; }
    bool IsTranslucent() const { return (m_flags & TRANSLUCENT) != 0; }
    int XOffset() const { return m_xOffset; }
    int YOffset() const { return m_yOffset; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int HorizontalAdvance() const { return m_horizontalAdvance; }
    int VerticalAdvance() const { return m_verticalAdvance; }
    int Extra() const { return m_extra; }
    // Height() entries; null for a frame without lines.
    const Line* Lines() const { return m_lines; }

    // The texture the hardware renderers draw the frame from; without one,
    // the first hardware draw makes one of the frame's own.
    bool HasTextureHolder() const { return m_holder != nullptr; }
    void SetTextureHolder(std::unique_ptr<KrTextureHolder> holder);
    // The pixel at column x of line y (frame coordinates); null where no
    // segment covers it.
    const KrRGBA* PixelAt(int x, int y) const;

protected:
    // Frees lines the frame owns, the texture and the mask; all fields 0.
    void Clear();

    std::uint32_t m_flags = 0;
    std::int32_t m_xOffset = 0;
    std::int32_t m_yOffset = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_horizontalAdvance = 0;
    std::int32_t m_verticalAdvance = 0;
    std::int32_t m_extra = 0;
    Line* m_lines = nullptr;
    std::unique_ptr<KrTextureHolder> m_holder;
    std::unique_ptr<KrCollisionMask> m_mask;

private:
    void FreeLines();
    bool ReadLines(KrStream& stream, std::int32_t lineCount, const std::uint8_t minimum[4],
                   const std::uint8_t bits[4]);
    // Where the software drawing puts the frame: at the position truncated
    // when unscaled, else at its scaled edges rounded; it does not turn.
    void SoftwareBounds(const KrTransform& t, KrRect& out) const;
    void DrawHardware(const KrTransform& t, const KrColorTransform& c, bool direct3D);
    void DrawScaled(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                    const KrRect& clip) const;
    void DrawDirect(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                    const KrRect& clip) const;
};
