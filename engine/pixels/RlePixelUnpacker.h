#pragma once

#include "engine/KrRGBA.h"

#include <cstdint>

// Decodes the pixels of run-length segments eight at a time with the
// processor's 256-bit integer instructions (AVX2), where it has them: a
// frame's pixels are values of a fixed number of bits, red highest, back to
// back in its bit stream, and each channel is its minimum plus its field.
// What it leaves (runs near the end of the bytes, and runs with a channel
// beyond 255, which the reader names when it fails the frame) the frame
// reader decodes one pixel at a time.
class RlePixelUnpacker {
public:
    // Channel minima and bit counts (0 to 8), red, green, blue, alpha.
    RlePixelUnpacker(const std::uint8_t minimum[4], const std::uint8_t bits[4]);

    // False when the processor lacks the instructions or no channel takes a
    // bit; Unpack then decodes nothing.
    bool Available() const { return m_unpack != nullptr; }

    // Decodes a run of count pixels whose values begin at bit `bit` (most
    // significant first) of the size bytes at data into out, and returns
    // how many pixels it decoded from the start of the run: all of them, or
    // whole groups of eight up to where a group would read past the size
    // bytes, or none when a channel passes 255. It reads up to 33 bytes
    // ahead of a group, never outside the size bytes.
    std::uint64_t Unpack(const std::uint8_t* data, std::uint64_t size, std::uint64_t bit,
                         std::uint64_t count, KrRGBA* out) const
    {
        return m_unpack ? m_unpack(m_layout, data, size, bit, count, out) : 0;
    }

    // Where each field goes. With the value at the top of a 32-bit word,
    // red, green and blue reach their bytes of the pixel by shifts right;
    // fields that one shift brings into place share a part.
    struct Layout {
        int pixelBits = 0;
        // Where each pixel of a group starts, from the group's first bit.
        std::int32_t laneBits[8] = {};
        int rgbParts = 0;
        int partShift[3] = {};
        std::uint32_t partMask[3] = {};
        std::uint32_t alphaMask = 0;
        // The minima in place in the pixel's 32-bit word.
        std::uint32_t minimum = 0;
    };

private:
    Layout m_layout;
    std::uint64_t (*m_unpack)(const Layout&, const std::uint8_t*, std::uint64_t, std::uint64_t,
                              std::uint64_t, KrRGBA*) = nullptr;
};
