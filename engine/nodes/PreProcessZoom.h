#pragma once

#include "engine/KrRect.h"
#include "engine/nodes/PreProcessProc.h"

struct QuadRecord;

// A magnifying glass: copies the part of the engine's frame around the
// canvas's position, enlarged by the zoom factor, into the canvas's own
// render-target texture. Only the colour is copied: the canvas keeps its
// alpha, which gives the glass its shape.
class PreProcessZoom : public PreProcessProc {
public:
    void Process(KrCanvas* canvas, RenderTarget* engineTarget) override;
    // "zoom": a number above 0; anything else keeps the factor it had.
    void LoadFromXML(const TiXmlElement* element) override;

    float Zoom() const { return m_zoom; }
    // False, keeping the factor, for one that is not a number above 0.
    bool SetZoom(float zoom);

    // The quad that draws the engine target's texture over area (where the
    // canvas's picture lies in its own texture): texture coordinates
    // centred on (centreX, centreY) in engine texels, spanning the picture's
    // size divided by zoom. False, with quad untouched, for a zoom that is
    // not above 0 or a target without a texture size.
    static bool MakeQuad(float centreX, float centreY, const KrRect& area,
                         const RenderTarget& engineTarget, float zoom, QuadRecord& quad);

private:
    float m_zoom = 1.0f;
};
