#pragma once

#include "engine/KrRGBA.h"

class KrColorTransform;

// Software drawing into 32-bit pixel stores, whose pixels and source runs are
// KrRGBA (the word 0xAARRGGBB). A blitter draws one run of count pixels from
// source to target; only the strided copy reads the source with sourceStep,
// every other blitter reads it pixel after pixel. A blending blitter writes
// the drawn pixel's alpha into the target, except that a pixel drawn with
// alpha 0 leaves the target as it was.
using KrPaintFunc = void (*)(KrRGBA* target, const KrRGBA* source, int count,
                             const KrColorTransform& cform, int sourceStep);

// Positions in the blitter table, chosen by the source's translucency and the
// colour transform's flags (KrPaintInfo::SelectBlitter).
enum KrBlitterIndex {
    KR_BLIT_OPAQUE = 0,
    KR_BLIT_OPAQUE_COLOR = 1,
    KR_BLIT_OPAQUE_ALPHA = 2,
    KR_BLIT_OPAQUE_ALPHA_COLOR = 3,
    KR_BLIT_TRANSLUCENT = 4,
    KR_BLIT_TRANSLUCENT_COLOR = 5,
    KR_BLIT_TRANSLUCENT_ALPHA = 6,
    KR_BLIT_TRANSLUCENT_ALPHA_COLOR = 7,
    KR_BLIT_STRIDED_COPY = 8,
    KR_BLITTER_COUNT = 9
};

// The blitters of 32-bit stores, by KrBlitterIndex.
extern const KrPaintFunc KR_STORE_BLITTERS[KR_BLITTER_COUNT];
