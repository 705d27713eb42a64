#include "engine/pixels/KrBlitters.h"

#include "engine/KrColorTransform.h"

namespace {

// The transform's colour applied to one source pixel; normalisation keeps
// every channel within a byte.
struct ColorTransformer {
    explicit ColorTransformer(const KrColorTransform& cform)
        : mul(cform.Multipliers()), off(cform.OffsetsAndAlpha())
    {
    }

    int Red(const KrRGBA& s) const { return off.red + s.red * mul.red / 256; }
    int Green(const KrRGBA& s) const { return off.green + s.green * mul.green / 256; }
    int Blue(const KrRGBA& s) const { return off.blue + s.blue * mul.blue / 256; }

    KrRGBA mul;
    KrRGBA off;
};

std::uint8_t mix(int source, int target, int alpha)
{
    return static_cast<std::uint8_t>((source * alpha + target * (255 - alpha)) >> 8);
}

void blendColors(KrRGBA& d, int red, int green, int blue, int alpha)
{
    d.red = mix(red, d.red, alpha);
    d.green = mix(green, d.green, alpha);
    d.blue = mix(blue, d.blue, alpha);
    d.alpha = static_cast<std::uint8_t>(alpha);
}

void setColors(KrRGBA& d, int red, int green, int blue, int alpha)
{
    d.red = static_cast<std::uint8_t>(red);
    d.green = static_cast<std::uint8_t>(green);
    d.blue = static_cast<std::uint8_t>(blue);
    d.alpha = static_cast<std::uint8_t>(alpha);
}

void blitOpaque(KrRGBA* target, const KrRGBA* source, int count, const KrColorTransform&, int)
{
    for (int i = 0; i < count; ++i) target[i] = source[i];
}

void blitOpaqueColor(KrRGBA* target, const KrRGBA* source, int count,
                     const KrColorTransform& cform, int)
{
    const ColorTransformer t(cform);
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        setColors(target[i], t.Red(s), t.Green(s), t.Blue(s), 255);
    }
}

// A pixel drawn with alpha 0 is invisible and leaves the target as it was,
// its alpha included, in every blending blitter.

void blitOpaqueAlpha(KrRGBA* target, const KrRGBA* source, int count,
                     const KrColorTransform& cform, int)
{
    const int alpha = cform.Alpha();
    if (alpha == 0) return;
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        blendColors(target[i], s.red, s.green, s.blue, alpha);
    }
}

void blitOpaqueAlphaColor(KrRGBA* target, const KrRGBA* source, int count,
                          const KrColorTransform& cform, int)
{
    const int alpha = cform.Alpha();
    if (alpha == 0) return;
    const ColorTransformer t(cform);
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        blendColors(target[i], t.Red(s), t.Green(s), t.Blue(s), alpha);
    }
}

void blitTranslucent(KrRGBA* target, const KrRGBA* source, int count, const KrColorTransform&,
                     int)
{
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        if (s.alpha == 255) {
            target[i] = s;
        } else if (s.alpha != 0) {
            blendColors(target[i], s.red, s.green, s.blue, s.alpha);
        }
    }
}

void blitTranslucentColor(KrRGBA* target, const KrRGBA* source, int count,
                          const KrColorTransform& cform, int)
{
    const ColorTransformer t(cform);
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        if (s.alpha == 255) {
            setColors(target[i], t.Red(s), t.Green(s), t.Blue(s), 255);
        } else if (s.alpha != 0) {
            blendColors(target[i], t.Red(s), t.Green(s), t.Blue(s), s.alpha);
        }
    }
}

void blitTranslucentAlpha(KrRGBA* target, const KrRGBA* source, int count,
                          const KrColorTransform& cform, int)
{
    const int alpha = cform.Alpha();
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        const int a = (s.alpha * alpha) >> 8;
        if (a != 0) blendColors(target[i], s.red, s.green, s.blue, a);
    }
}

void blitTranslucentAlphaColor(KrRGBA* target, const KrRGBA* source, int count,
                               const KrColorTransform& cform, int)
{
    const int alpha = cform.Alpha();
    const ColorTransformer t(cform);
    for (int i = 0; i < count; ++i) {
        const KrRGBA& s = source[i];
        const int a = (s.alpha * alpha) >> 8;
        if (a != 0) blendColors(target[i], t.Red(s), t.Green(s), t.Blue(s), a);
    }
}

void blitStridedCopy(KrRGBA* target, const KrRGBA* source, int count, const KrColorTransform&,
                     int sourceStep)
{
    for (int i = 0; i < count; ++i) target[i] = source[i * sourceStep];
}

}  // namespace

const KrPaintFunc KR_STORE_BLITTERS[KR_BLITTER_COUNT] = {
    blitOpaque,           blitOpaqueColor,      blitOpaqueAlpha,
    blitOpaqueAlphaColor, blitTranslucent,      blitTranslucentColor,
    blitTranslucentAlpha, blitTranslucentAlphaColor, blitStridedCopy,
};
