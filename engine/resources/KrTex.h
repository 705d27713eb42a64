#pragma once

#include "engine/pixels/KrRle.h"
#include "engine/KrVector2.h"

#include <cstdint>
#include <memory>

class KrTextureResource;

// A frame that shows a quadrilateral of a texture resource's picture,
// drawn only by the hardware renderer. It has no lines of its own.
//
// Corners are in picture pixels, clockwise from the top-left. In rectangle
// form (the default) the frame draws the rectangle of its size at corner 0,
// whatever the other corners hold; in corner form (EnableCornerPoints) it
// draws the quadrilateral of its four corners. Offsets are relative to the
// frame's place in the picture: corner 0 appears on screen at the sprite's
// position + corner 0 + offset.
class KrTex : public KrRle {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };

    KrTex() = default;

    // Draws in the hardware modes only (DrawTex).
    void Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
              const KrRect& clip) override;
    // Flags, texture number, rectangle in the picture, offsets, advances and
    // extra value. False, with the stream failed, for a short record or a
    // negative size.
    bool Read(KrStream& stream) override;
    // The rectangle (x, y, width, height) of texture textureNumber, drawn
    // with the hotspot at the sprite's position; source is not read.
    bool Create(SDL_Surface* source, int x, int y, int width, int height, int hotspotX,
                int hotspotY, int horizontalAdvance, int verticalAdvance, int extra,
                int textureNumber) override;
    // Corner index (0 .. 3) = its base corner + offset; other indices are
    // ignored (read as 0).
    void SetCornerOffset(int index, const KrVector2& offset) override;
    void SetCornerOffset(int index, float x, float y) override;
    KrVector2 GetCornerOffset(int index) const override;
    void CalculateBounds(const KrTransform& t, KrRect& out) const override;
    // A pixel of the picture with alpha 128 or more; false without a
    // picture, and outside it unless the texture wraps.
    bool HitTest(int x, int y) override;
    // The frame's rectangle of the picture; pixels outside a non-wrapping
    // picture stay transparent.
    std::unique_ptr<KrCanvasResource> ToCanvasResource(int& hotspotX, int& hotspotY) override;
    KrCollisionMask* GetCollisionMask(float, float) override { return nullptr; }
    KrTex* ToTex() override { return this; }

    // True when drawn (OpenGL); the software and Direct3D modes draw nothing.
    bool DrawTex(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                 const KrRect& clip);

    // Corner index truncated to integers; (0, 0) for an index outside 0 .. 3.
    Point CornerPoint(int index) const;
    void SetCorner(int index, const KrVector2& point);
    // Switches to corner form with the corners of the rectangle drawn so
    // far; only the first call does anything.
    void EnableCornerPoints();
    bool HasCornerPoints() const { return (m_flags & CORNER_FORM) != 0; }
    // Where corner 0 is drawn from the sprite's position, less the corner.
    void SetOffsets(int x, int y)
    {
        m_xOffset = x;
        m_yOffset = y;
    }
    // The drawn size in rectangle form; the bounds and hit area in both.
    // Negative sizes count as 0.
    void SetSize(int width, int height);

    // Linking after a vault load; null leaves the frame without a picture.
    void SetTexture(KrTextureResource* texture) { m_texture = texture; }
    KrTextureResource* Texture() const { return m_texture; }
    std::int32_t TextureNumber() const { return m_textureNumber; }
    // Where corner index lies in the hardware texture (0 .. 1 across it),
    // through the picture's placement in it (its border, its padding, its
    // resampling); (0, 0) without a hardware texture.
    KrVector2 TextureCoordinate(int index) const;

    // Gives copy every value of this frame, its texture link included.
    void CopyTexValuesTo(KrTex& copy) const;

private:
    // The corner drawn at index: in rectangle form from corner 0 and the
    // size, in corner form the corner itself.
    KrVector2 DrawnCorner(int index) const;
    void SetRectangle(float x, float y);
    void DrawGL(const KrTransform& t, const KrColorTransform& c);
    void DrawD3D(const KrTransform& t, const KrColorTransform& c);
    // The picture pixel at column x, row y (wrapped when the texture wraps);
    // null outside a non-wrapping picture or without one.
    const KrRGBA* PicturePixel(std::int64_t x, std::int64_t y) const;

    KrVector2 m_corners[4];
    KrVector2 m_baseCorners[4];
    KrTextureResource* m_texture = nullptr;
    std::int32_t m_textureNumber = 0;
};
