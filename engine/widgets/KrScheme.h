#pragma once

#include "engine/KrColorTransform.h"
#include "engine/KrRGBA.h"

class KrFontResource;

// The colours and font of a widget; each widget keeps its own copy.
struct KrScheme {
    // font may be null: widgets then show no text (see HasFont).
    explicit KrScheme(KrFontResource* font = nullptr);

    bool HasFont() const { return font != nullptr; }

    // The plate and the base of the bevel colours.
    KrRGBA primary;
    // The text cursor.
    KrRGBA cursor;
    // The highlight tint.
    KrColorTransform secondary;
    // Not owned.
    KrFontResource* font;
};
