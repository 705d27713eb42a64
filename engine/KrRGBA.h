#pragma once

#include <cstdint>
#include <string>

// A 32-bit pixel colour. The byte order matches the pixel stores, blue first,
// so the little-endian word reads 0xAARRGGBB and pixel memory can be viewed
// as an array of these.
struct KrRGBA {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 255;

    // Opaque black.
    KrRGBA() = default;
    // Values outside 0..255 are clamped, so a script's 256 stays full.
    KrRGBA(int r, int g, int b, int a) { Set(r, g, b, a); }

    void Set(int r, int g, int b, int a);

    // Reads "#RRGGBB" or "#RRGGBBAA" (the hash sign is optional); alpha is 0
    // when its digits are absent. Text of any other form leaves all four bytes
    // 0, logs an error line and returns false.
    bool FromString(const std::string& text);

    bool operator==(const KrRGBA& o) const
    {
        return blue == o.blue && green == o.green && red == o.red && alpha == o.alpha;
    }
    bool operator!=(const KrRGBA& o) const { return !(*this == o); }
};

static_assert(sizeof(KrRGBA) == 4, "KrRGBA must overlay one 32-bit pixel");
