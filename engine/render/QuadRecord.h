#pragma once

#include "engine/KrColorTransform.h"

#include <cstdint>

// One corner of a quad: screen pixels, a colour 0xAARRGGBB and texture
// coordinates.
struct QuadVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
    float u = 0.0f;
    float v = 0.0f;
};

// A textured quad handed to IRender::DrawQuad. Call sites keep one record
// each and fill in what changes from draw to draw.
struct QuadRecord {
    enum StateFlags : uint32_t {
        // The texture colour is added to the vertex colour, not multiplied.
        ADD_TEXTURE_COLOUR = 1,
        // Destination factor one minus source alpha; when clear the draw is
        // additive (destination factor one).
        NORMAL_BLEND = 2,
        DEPTH_WRITE = 4,
    };

    // Corners clockwise from the top-left.
    QuadVertex vertices[4];
    uint32_t texture = 0;
    uint32_t flags = NORMAL_BLEND;
    bool wrap = false;
    KrColorTransform colourTransform;
};

// The vertex colour for a colour transform: opaque white for the identity,
// otherwise its alpha and multipliers as 0xAARRGGBB.
inline uint32_t QuadVertexColour(const KrColorTransform& transform)
{
    if (transform.IsIdentity()) return 0xFFFFFFFFu;
    const KrRGBA& multipliers = transform.Multipliers();
    return static_cast<uint32_t>(transform.Alpha()) << 24 |
           static_cast<uint32_t>(multipliers.red) << 16 |
           static_cast<uint32_t>(multipliers.green) << 8 | multipliers.blue;
}
