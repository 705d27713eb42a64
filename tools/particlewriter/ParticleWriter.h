#pragma once

// Writer of the particle parameter files under "data/particles/": 128 bytes,
// little-endian, one field after the other. Written from the file layout
// alone, without the engine, so that tests can check the engine's reader
// against it. Header-only: tests of every folder use it without linking.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace particlewriter {

constexpr std::size_t kFileSize = 128;
// The blend word's high half that asks for normal blending; anything else
// blends additively.
constexpr std::uint32_t kNormalBlend = 6u << 16;
constexpr std::uint32_t kAdditiveBlend = 0;
constexpr float kEndless = -1.0f;

struct Color {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};

// The fields in file order.
struct ParticleParameters {
    std::uint32_t blendWord = kAdditiveBlend;
    std::int32_t emissionRate = 0;
    float emitterLife = kEndless;
    float lifeMin = 1.0f;
    float lifeMax = 1.0f;
    float direction = 0.0f;
    float spread = 0.0f;
    std::uint8_t relative = 0;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    float gravityMin = 0.0f;
    float gravityMax = 0.0f;
    float radialMin = 0.0f;
    float radialMax = 0.0f;
    float tangentialMin = 0.0f;
    float tangentialMax = 0.0f;
    float sizeStart = 1.0f;
    float sizeEnd = 1.0f;
    float sizeVariation = 0.0f;
    float spinStart = 0.0f;
    float spinEnd = 0.0f;
    float spinVariation = 0.0f;
    Color colorStart;
    Color colorEnd;
    float colorVariation = 0.0f;
    float alphaVariation = 0.0f;
};

namespace detail {

inline void putU32(std::string& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
}

inline void putF32(std::string& out, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

inline void putColor(std::string& out, const Color& c)
{
    putF32(out, c.red);
    putF32(out, c.green);
    putF32(out, c.blue);
    putF32(out, c.alpha);
}

}  // namespace detail

// The file's 128 bytes.
inline std::string Encode(const ParticleParameters& p)
{
    std::string out;
    out.reserve(kFileSize);
    detail::putU32(out, p.blendWord);
    detail::putU32(out, static_cast<std::uint32_t>(p.emissionRate));
    detail::putF32(out, p.emitterLife);
    detail::putF32(out, p.lifeMin);
    detail::putF32(out, p.lifeMax);
    detail::putF32(out, p.direction);
    detail::putF32(out, p.spread);
    // The flag's byte is followed by three unused ones.
    detail::putU32(out, p.relative);
    for (float v : {p.speedMin, p.speedMax, p.gravityMin, p.gravityMax, p.radialMin, p.radialMax,
                    p.tangentialMin, p.tangentialMax, p.sizeStart, p.sizeEnd, p.sizeVariation, p.spinStart,
                    p.spinEnd, p.spinVariation})
        detail::putF32(out, v);
    detail::putColor(out, p.colorStart);
    detail::putColor(out, p.colorEnd);
    detail::putF32(out, p.colorVariation);
    detail::putF32(out, p.alphaVariation);
    return out;
}

// Writes bytes to path; false when the file cannot be written whole.
inline bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

inline bool WriteFile(const std::string& path, const ParticleParameters& p)
{
    return WriteBytes(path, Encode(p));
}

}  // namespace particlewriter
