#pragma once

#include <cstdint>
#include <vector>

namespace vaultwriter {

// A pixel as the engine keeps it: the 32-bit value 0xAARRGGBB, which lies in
// memory as the bytes blue, green, red, alpha.
constexpr std::uint32_t Pixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha = 255)
{
    return (std::uint32_t(alpha) << 24) | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) |
           std::uint32_t(blue);
}
constexpr std::uint8_t RedOf(std::uint32_t p) { return std::uint8_t(p >> 16); }
constexpr std::uint8_t GreenOf(std::uint32_t p) { return std::uint8_t(p >> 8); }
constexpr std::uint8_t BlueOf(std::uint32_t p) { return std::uint8_t(p); }
constexpr std::uint8_t AlphaOf(std::uint32_t p) { return std::uint8_t(p >> 24); }

// A picture in memory: rows from the top, no padding, pixels as above.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w > 0 ? w : 0) * std::size_t(h > 0 ? h : 0), fill)
    {
    }

    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    void Set(int x, int y, std::uint32_t pixel) { pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel; }
};

} // namespace vaultwriter
