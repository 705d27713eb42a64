#pragma once

#include "engine/KrRGBA.h"
#include "engine/resources/KrResource.h"

#include <string>

class KrColorTransform;
class KrPaintInfo;
struct KrRect;
struct KrTransform;

// A rectangle drawn as an outline, a filled area or a cross-hair, built in
// memory (never read from a vault). Box resources number themselves: the
// first one made in the process gets id 1.
//
// A width or height below 1 leaves a box with nothing to show: empty
// bounds, no hits, no drawing.
class KrBoxResource : public KrResource {
public:
    enum BoxType { OUTLINE = 0, FILL = 1, CROSSHAIR = 2 };

    // All four corner colours take colour. A type that is none of BoxType
    // becomes OUTLINE, after an error line.
    KrBoxResource(const std::string& name, int width, int height, const KrRGBA& colour, int boxType);

    int TypeId() const override { return BOX; }
    const std::string& TypeName() const override { return BOX_NAME; }
    KrBoxResource* ToBoxResource() override { return this; }

    // The box's corners under t (scaled, rotated about Z, moved), their
    // enclosing rectangle; a cross-hair is centred on the position.
    void Bounds(const KrTransform& t, KrRect& out) const;
    // (x, y) relative to the box's top-left corner. Filled boxes (or any box
    // with asFilled) hit inside [0, width) x [0, height); the others only on
    // their border.
    bool HitTest(int x, int y, bool asFilled) const;
    // The first colour through c, on the pixels of the bounds: OpenGL draws
    // the shape as untextured quads, software targets get it row by row
    // within the bounds and clip.
    void Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c, const KrRect& clip) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Type() const { return m_type; }
    // Corner 0 .. 3; corner 0 for any other index.
    const KrRGBA& Colour(int corner = 0) const;
    bool IsTranslucent() const { return m_translucent; }

private:
    bool HasArea() const { return m_width > 0 && m_height > 0; }
    // The point of the box that sits on the node's position.
    int HotspotX() const { return m_type == CROSSHAIR ? m_width / 2 : 0; }
    int HotspotY() const { return m_type == CROSSHAIR ? m_height / 2 : 0; }
    // The shape as filled pixel rectangles: through OpenGL directly, or as
    // untextured quads of the Direct3D renderer.
    void DrawHardware(const KrTransform& t, const KrRGBA& colour, bool additive, bool direct3D) const;
    void DrawSoftware(KrPaintInfo* target, const KrTransform& t, const KrRGBA& colour, const KrRect& clip) const;

    int m_width;
    int m_height;
    int m_type;
    KrRGBA m_colours[4];
    bool m_translucent;
};
